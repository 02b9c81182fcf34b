// The documents' lists of controls are written from the game's own tables (tools/controls): every
// section names each control it should, a section is found between its two marker lines, and
// --check names a document that a hand edit left out of date, which writing then mends. That the
// checkout's documents are current is the ctest controls.documents, which runs the tool's --check.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ControlNames.h"
#include "ControlsDocuments.h"
#include "ControlsText.h"
#include "MarkedSection.h"
#include "app/Controls.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

// writeControlsDocuments on root: "status N" and then the lines it printed.
std::string written(const fs::path& root, bool check) {
    // The function under test prints to a FILE*, so a temporary file stands in for the console; it
    // is removed when closed.
    std::FILE* out = std::tmpfile();
    const int status = writeControlsDocuments(root, check, out);
    std::string text = "status " + std::to_string(status) + "\n";
    // Writing leaves the position at the end of the file, so without going back the loop below
    // would read nothing and every result would be the status line alone.
    std::rewind(out);
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

// Counting '+' as part of a word keeps a key inside a combination from passing as the key alone:
// in "Alt+X" the name "X" is not found. The cast is needed because isalnum is undefined for
// negative char values.
bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+'; }

// name stands as a word of its own in text, as the manual page reads once its hyphens are plain.
bool names(std::string text, const std::string& name) {
    // Only the backslash goes, so "a\-b" becomes "a-b". text is a copy, and the caller's string
    // keeps its escapes for the failure message.
    for (std::string::size_type at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
    // A hit inside a longer word does not end the search. Looking for "P" in "Pause P", the hit at
    // 0 is refused because 'a' follows it, and the one at 6 is accepted.
    for (std::string::size_type at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool before = at == 0 || !isWordCharacter(text[at - 1]);
        const std::string::size_type after = at + name.size();
        if (before && (after == text.size() || !isWordCharacter(text[after]))) return true;
    }
    return false;
}

// The expected names come from the key constants through keyName, so a changed binding changes the
// expectation too and no spelling is repeated here.
const std::vector<std::string> kMovementKeys = {keyName(kKeyWalkForward), keyName(kKeyWalkBack),
                                                keyName(kKeyTurnLeft), keyName(kKeyTurnRight)};
const std::string kAltEnter = "Alt+" + keyName(kKeyFullScreenWithAlt);

// Without fullScreen both ways of switching are left out; the row for the page's keys lists those
// same two names as absent.
std::vector<std::string> theKeys(bool fullScreen) {
    std::vector<std::string> keys = kMovementKeys;
    for (int key : {kKeyStart, kKeyPause, kKeyMute, kKeyQuit}) keys.push_back(keyName(key));
    if (fullScreen) {
        keys.push_back(keyName(kKeyFullScreen));
        keys.push_back(kAltEnter);
    }
    return keys;
}

std::vector<std::string> thePadsControls() {
    std::vector<std::string> pads = {kPadStick};
    for (const PadButtonName& button : padButtonNames()) pads.push_back(button.name);
    return pads;
}

// An empty list checks nothing, so a control that is in neither keys nor absent may appear in the
// section or not without failing the case.
struct SectionCase {
    const char* section;
    std::string (*write)();
    std::vector<std::string> keys;
    std::vector<std::string> pads;
    std::vector<std::string> absent;
};

TEST(ControlsText, EachSectionNamesTheControlsItLists) {
    const std::vector<std::string> padKeys = {keyName(kKeyStart), keyName(kKeyPause), keyName(kKeyMute),
                                              keyName(kKeyWalkForward)};
    const std::vector<std::string> statusKeys = {keyName(kKeyWalkForward), keyName(kKeyWalkBack),
                                                 keyName(kKeyTurnLeft),    keyName(kKeyTurnRight),
                                                 keyName(kKeyPause),       keyName(kKeyMute)};
    // The section for the page's scripts is searched for domCode's names, not for the keyName
    // spellings that the other rows use.
    std::vector<std::string> pageCodes;
    for (int key : {kKeyStart, kKeyPause, kKeyTurnLeft, kKeyTurnRight, kKeyWalkForward, kKeyWalkBack,
                    kKeyMute, kKeyQuit})
        pageCodes.push_back(domCode(key));
    // clang-format off
    const SectionCase cases[] = {
        // section                  written by         keys            pad's controls     not named
        {"README.md",               markdownControls,  theKeys(true),  thePadsControls(), {}},
        {"the manual's keys",       manualKeys,        theKeys(true),  {},                {}},
        {"the manual's pad",        manualPad,         padKeys,        thePadsControls(), {}},
        {"README.txt",              plainTextControls, theKeys(true),  thePadsControls(), {}},
        {"the page's keys",         webKeys,           theKeys(false), {},                {keyName(kKeyFullScreen), kAltEnter}},
        {"the page's waiting keys", webStatusKeys,     statusKeys,     {},                {}},
        {"the metainfo",            metainfoKeys,      theKeys(true),  {},                {}},
        {"the page's scripts",      webGameKeys,       pageCodes,      {},                {domCode(kKeyFullScreen)}},
    };
    // clang-format on
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.section);
        const std::string text = c.write();
        // EXPECT rather than ASSERT, so one run reports every missing name of every section.
        for (const std::string& key : c.keys)
            EXPECT_TRUE(names(text, key)) << "no " << key << " in:\n" << text;
        for (const std::string& pad : c.pads)
            EXPECT_TRUE(names(text, pad)) << "no " << pad << " in:\n" << text;
        for (const std::string& key : c.absent) EXPECT_FALSE(names(text, key)) << key << " in:\n" << text;
    }
}

TEST(MarkedSection, ReplacesTheLinesBetweenItsMarkersOrSaysWhyNot) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // the text after, or the error
    };
    // clang-format off
    const Case cases[] = {
        {"indented markers",     "a\n  <!-- b -->\nold\nold\n  <!-- e -->\nz\n", "a\n  <!-- b -->\nnew\n  <!-- e -->\nz\n"},
        {"an empty section",     "<!-- b -->\n<!-- e -->\n",                     "<!-- b -->\nnew\n<!-- e -->\n"},
        {"no begin",             "a\n<!-- e -->\n",                              "has no line \"<!-- b -->\""},
        {"a begin inside a line","x <!-- b -->\n<!-- e -->\n",                   "has no line \"<!-- b -->\""},
        {"the begin twice",      "<!-- b -->\n<!-- e -->\n<!-- b -->\n",         "has the line \"<!-- b -->\" twice"},
        {"the end before",       "<!-- e -->\n<!-- b -->\nold\n",                "has no line \"<!-- e -->\" after \"<!-- b -->\""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new text brings its own line end. In the first case two old lines give way to the
        // single "new", while both marker lines keep their indentation.
        const MarkedSection replaced = replaceMarkedSection(c.text, "<!-- b -->", "<!-- e -->", "new\n");
        EXPECT_EQ(replaced.error.empty() ? replaced.text : replaced.error, c.expected);
        // The comparison above saw only the error, so the text needs its own check: a failed
        // replacement must hand the input back untouched.
        if (!replaced.error.empty()) {
            EXPECT_EQ(replaced.text, c.text) << "the text changed all the same";
        }
    }
}

// Changes the first occurrence only, and an empty to deletes it. A failed ASSERT returns from this
// helper alone; the calling test carries on.
void replaceOnce(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = readFile(path);
    const std::string::size_type at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    writeFile(path, text.replace(at, from.size(), to));
}

TEST(ControlsDocuments, CheckNamesWhatIsOutOfDateAndWritingMendsIt) {
    const ScratchDirectory scratch;
    const fs::path& root = scratch.path();
    for (const ControlsDocument& document : controlsDocuments()) {
        // copy_file does not create missing directories, so a document in a subfolder needs its
        // parent made first.
        fs::create_directories((root / document.path).parent_path());
        fs::copy_file(fs::path(SKITTERFEN_SOURCE_DIR) / document.path, root / document.path);
    }
    // Brings the copies up to date first, so that the later checks report only the two edits made
    // below.
    written(root, false);  // the checkout's own currency is controls_documents'
    const std::string edited = controlsDocuments()[0].path;
    const std::string unmarked = controlsDocuments()[1].path;
    // Both texts are taken after that write and before the edits; they are what the mended files
    // are compared with or restored from.
    const std::string current = readFile(root / edited);
    const std::string currentUnmarked = readFile(root / unmarked);
    const ControlsSection& lostMarker = controlsDocuments()[1].sections[0];
    replaceOnce(root / edited, " / ", " or ");
    // The begin marker stays, so the error is the one about a missing end line.
    replaceOnce(root / unmarked, lostMarker.end, "");

    // The whole output is compared: one run must report both documents, in the order of
    // controlsDocuments(), and not stop at the first.
    EXPECT_EQ(written(root, true),
              "status 1\n"
              "controls: " +
                  edited +
                  " differs from the game's controls; write it with build/skitterfen-controls\n"
                  "controls: " +
                  unmarked + " has no line \"" + lostMarker.end + "\" after \"" + lostMarker.begin +
                  "\": put the section's two lines back\n");
    // Comparing inside EXPECT_FALSE keeps a failure from printing two whole documents.
    EXPECT_FALSE(readFile(root / edited) == current) << "--check wrote it";

    // Nine characters are exactly "status 1" and its line end. The lost marker still fails the
    // run, yet the other document must be written, as the next line checks.
    EXPECT_EQ(written(root, false).substr(0, 9), "status 1\n") << "a document without its marker";
    EXPECT_TRUE(readFile(root / edited) == current) << "not mended";
    // Writing cannot bring back a lost marker, so the text is restored by hand; the last check
    // then expects status 0 and no message at all.
    writeFile(root / unmarked, currentUnmarked);
    EXPECT_EQ(written(root, true), "status 0\n");
}

}  // namespace
