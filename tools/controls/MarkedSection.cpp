/*
 * Replaces what lies between two marker lines by finding offsets in the text and splicing around
 * them. Both marker lines stay, so the result can be processed again, and every failure returns
 * the text unchanged with a reason.
 */
#include "MarkedSection.h"

namespace {

std::string trimmed(const std::string& line) {
    const std::string::size_type first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // Dropping a trailing "\r" lets a marker match in a document with CRLF line ends.
    return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

// Where the first line from `from` that reads `marker` starts, or npos.
std::string::size_type findLine(const std::string& text, const std::string& marker,
                                std::string::size_type from) {
    for (std::string::size_type start = from; start < text.size();) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (trimmed(text.substr(start, end - start)) == marker) return start;
        start = end + 1;
    }
    return std::string::npos;
}

std::string::size_type nextLine(const std::string& text, std::string::size_type line) {
    const std::string::size_type end = text.find('\n', line);
    return end == std::string::npos ? text.size() : end + 1;
}

}  // namespace

MarkedSection replaceMarkedSection(const std::string& text, const std::string& begin, const std::string& end,
                                   const std::string& section) {
    const std::string::size_type beginLine = findLine(text, begin, 0);
    if (beginLine == std::string::npos) return {text, "has no line \"" + begin + "\""};
    const std::string::size_type from = nextLine(text, beginLine);
    // The search runs to the end of the text, so a repeat after the end marker is refused too.
    if (findLine(text, begin, from) != std::string::npos)
        return {text, "has the line \"" + begin + "\" twice"};
    const std::string::size_type to = findLine(text, end, from);
    if (to == std::string::npos) return {text, "has no line \"" + end + "\" after \"" + begin + "\""};
    // The section goes in verbatim: unless empty, it must end in a newline, or the end marker
    // joins its last line and the next run misses it. In "a\nB\nold\nE\n", from is 4 and to is 8.
    return {text.substr(0, from) + section + text.substr(to), ""};
}
