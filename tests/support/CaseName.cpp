/*
 * Turns text such as "Models/a.obj" into "Models_a_obj"; distinct texts can end up equal.
 */
#include "support/CaseName.h"

#include <algorithm>
#include <cctype>

std::string caseName(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return text;
}
