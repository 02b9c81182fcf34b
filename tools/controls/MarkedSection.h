#pragma once

#include <string>

// A document's text with the lines between two marker lines replaced. A marker is matched as a
// whole line, blanks around it aside, so that it may sit indented in its document.
struct MarkedSection {
    std::string text;   // the whole document, the section replaced
    std::string error;  // why it could not be: no such marker, or the first one twice; empty if it was
};

MarkedSection replaceMarkedSection(const std::string& text, const std::string& begin, const std::string& end,
                                   const std::string& section);
