/*
 * Keeps the control lists inside the project's documents equal to the texts generated from the
 * game's key tables. A table ties each document to its marked sections and to the function that
 * writes each one. writeControlsDocuments reads a file whole, replaces its sections in memory, and
 * only then decides whether to report, skip or write it. With check set, no file is written.
 */
#include "ControlsDocuments.h"

#include <fstream>
#include <sstream>

#include "ControlsText.h"
#include "MarkedSection.h"
#include "report/Report.h"

namespace {

// This wording is part of the opening marker line, so a change here must also be made in each
// document that carries it.
const char* const kWrittenBy = ": written by skitterfen-controls from src/app/Controls.h and PadMapping.cpp";

// A section between two comment lines of its document's format, named in both.
ControlsSection commented(const std::string& open, const std::string& close, const std::string& name,
                          std::string (*write)()) {
    // The name stands in both lines, which keeps the two sections of index.html apart.
    return {open + name + kWrittenBy + close, open + "end of " + name + close, write};
}
ControlsSection html(const std::string& name, std::string (*write)()) {
    return commented("<!-- ", " -->", name, write);
}
ControlsSection script(const std::string& name, std::string (*write)()) {
    return commented("// ", "", name, write);
}
ControlsSection troff(const std::string& name, std::string (*write)()) {
    return commented(".\\\" ", "", name, write);
}

std::string readText(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Taken from the file's stream, not from text: inserting an empty buffer sets failbit on text,
    // yet an empty file still counts as read.
    ok = static_cast<bool>(in);
    return text.str();
}

}  // namespace

const std::vector<ControlsDocument>& controlsDocuments() {
    // Plain text has no comments: README.txt's section lies between its own two headings.
    static const std::vector<ControlsDocument> documents = {
        {"README.md", {html("the controls", markdownControls)}},
        {"packaging/skitterfen.6", {troff("the keys", manualKeys), troff("the pad", manualPad)}},
        {"packaging/windows/README.txt", {{"Keys", "Licence and credits", plainTextControls}}},
        {"src/web/page/index.html",
         {html("the keys over the waiting screen", webStatusKeys), html("the keys", webKeys)}},
        {"src/web/page/controls.js", {script("the game's keys", webGameKeys)}},
        {"packaging/org.example.skitterfen.metainfo.xml", {html("the keys", metainfoKeys)}},
    };
    return documents;
}

int writeControlsDocuments(const std::filesystem::path& root, bool check, std::FILE* out) {
    int status = 0;
    for (const ControlsDocument& document : controlsDocuments()) {
        const std::filesystem::path path = root / document.path;
        const char* name = document.path.c_str();
        bool read = false;
        const std::string text = readText(path, read);
        if (!read) {
            report(out, "controls: cannot read %s", name);
            status = 1;
            // The documents after this one are still handled, so one run reports every failure.
            continue;
        }
        std::string written = text;
        std::string error;
        for (const ControlsSection& section : document.sections) {
            // Each section is replaced in the result of the one before, so that both sections of
            // the manual page end up in the same text.
            MarkedSection replaced =
                replaceMarkedSection(written, section.begin, section.end, section.write());
            written = replaced.text;
            if (error.empty()) error = replaced.error;
        }
        // Tested before the comparison: one failed section keeps the whole file from being
        // written, even if its other sections were replaced.
        if (!error.empty()) {
            report(out, "controls: %s %s: put the section's two lines back", name, error.c_str());
            status = 1;
        } else if (written == text) {
            // Equal bytes leave the file untouched and print nothing, with check or without.
            continue;
        } else if (check) {
            report(out,
                   "controls: %s differs from the game's controls; write it with build/skitterfen-controls",
                   name);
            status = 1;
        } else if (std::ofstream(path, std::ios::binary) << written) {
            report(out, "controls: wrote %s", name);
        } else {
            report(out, "controls: cannot write %s", name);
            status = 1;
        }
    }
    return status;
}
