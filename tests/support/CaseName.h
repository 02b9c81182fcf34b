#pragma once

#include <string>

// A test case name made of text: every character but a letter or a digit becomes '_', as gtest
// wants parameterised names.
std::string caseName(std::string text);
