// Every document that lists the game's controls, checked against the game's own table of them:
// the keys of app/Controls.h and what a pad's buttons stand for (keyForPadButton). Each document's
// list is read as entries, a name (a key or a pad's control, as players read it) and what the
// document says of it. Every control must be named as the game's table names it, in the table's
// order, with no other, and say what it does.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "app/PadMapping.h"
#include "support/Files.h"

namespace {

// A key as the documents name it. GLFW's letter keys are their letters' codes.
std::string keyName(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return std::string(1, static_cast<char>(key));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    if (key == GLFW_KEY_ENTER) return "Enter";
    if (key == GLFW_KEY_ESCAPE) return "Escape";
    ADD_FAILURE() << "no name for the key " << key;
    return "?";
}

// The same key as the page's scripts see it: KeyboardEvent.code.
std::string domCode(int key) {
    const std::string name = keyName(key);
    return name.size() == 1 ? "Key" + name : name;
}

// A pad's controls as the documents name them. The face buttons go by their place on the pad.
const std::map<PadButton, std::string> kPadNames = {{PadButton::South, "south button"},
                                                    {PadButton::East, "east button"},
                                                    {PadButton::Start, "Start"},
                                                    {PadButton::Back, "Back (Select, Share)"}};
const std::string kStick = "left stick or d-pad";
constexpr GameState kStates[] = {GameState::Waiting, GameState::Playing, GameState::GameOver};
// Every key of the game's but the desktop's full screen.
constexpr int kGameKeys[] = {kKeyStart,       kKeyPause,    kKeyTurnLeft, kKeyTurnRight,
                             kKeyWalkForward, kKeyWalkBack, kKeyMute,     kKeyQuit};

// One line of the controls: its keys, a word that every document's line for it says, and the
// pad's controls that do the same.
struct Control {
    std::string keys;
    std::string does;
    std::set<std::string> pads;
    bool desktopOnly = false;  // full screen: the browser owns it, and the page lists no key for it
};

std::set<std::string> padsPressing(int key) {
    std::set<std::string> pads;
    for (const auto& [button, name] : kPadNames) {
        for (GameState state : kStates) {
            if (keyForPadButton(button, state) == key) pads.insert(name);
        }
    }
    return pads;
}

std::vector<Control> gameControls() {
    return {
        {keyName(kKeyStart), "start", padsPressing(kKeyStart)},
        {keyName(kKeyPause), "pause", padsPressing(kKeyPause)},
        {keyName(kKeyTurnLeft) + " / " + keyName(kKeyTurnRight), "turn", {kStick}},
        {keyName(kKeyWalkForward) + " / " + keyName(kKeyWalkBack), "walk", {kStick}},
        {keyName(kKeyMute), "mute", padsPressing(kKeyMute)},
        {keyName(kKeyFullScreen) + ", Alt+" + keyName(kKeyFullScreenWithAlt), "full screen", {}, true},
        {keyName(kKeyQuit), "quit", {}},
    };
}

// Each of the pad's controls, in the documents' order, and the keys it stands for.
std::vector<std::pair<std::string, std::set<std::string>>> padControls() {
    std::vector<std::pair<std::string, std::set<std::string>>> pads;
    for (PadButton button : {PadButton::South, PadButton::East, PadButton::Start, PadButton::Back}) {
        std::set<std::string> keys;
        for (GameState state : kStates) keys.insert(keyName(keyForPadButton(button, state)));
        pads.emplace_back(kPadNames.at(button), keys);
    }
    pads.emplace_back(kStick, std::set<std::string>{keyName(kKeyWalkForward), keyName(kKeyWalkBack),
                                                    keyName(kKeyTurnLeft), keyName(kKeyTurnRight)});
    return pads;
}

// The keys in one short sentence, as the metainfo and the changelog give them.
std::string keysSentence() {
    return keyName(kKeyStart) + " starts, " + keyName(kKeyPause) + " pauses, " + keyName(kKeyTurnLeft) +
           " and " + keyName(kKeyTurnRight) + " turn, " + keyName(kKeyWalkForward) + " and " +
           keyName(kKeyWalkBack) + " walk, " + keyName(kKeyMute) + " mutes, " + keyName(kKeyFullScreen) +
           " or Alt+" + keyName(kKeyFullScreenWithAlt) + " goes full screen, " + keyName(kKeyQuit) + " quits";
}

// What a document says of one key or pad's control. padText: a key's pad column, where it has one.
struct Entry {
    std::string name;
    std::string text;
    std::string padText;
};

// A document's controls: its keys, and its pad's controls where it lists them apart.
struct Listing {
    std::vector<Entry> keys;
    std::vector<Entry> pads;
};

std::string source(const std::string& name) {
    const std::string text = readFile(std::string(SKITTERFEN_SOURCE_DIR) + "/" + name);
    EXPECT_FALSE(text.empty()) << name << " is missing or empty";
    return text;
}

std::string collapseSpaces(const std::string& text) {
    return std::regex_replace(std::regex_replace(text, std::regex("\\s+"), " "), std::regex("^ | $"), "");
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The lines after the line `heading`, up to the first line for which `ends` holds.
std::vector<std::string> section(const std::string& text, const std::string& heading,
                                 const std::function<bool(const std::string&)>& ends) {
    const std::vector<std::string> lines = linesOf(text);
    auto at = std::find(lines.begin(), lines.end(), heading);
    if (at == lines.end()) {
        ADD_FAILURE() << "no line " << heading;
        return {};
    }
    auto end = std::find_if(at + 1, lines.end(), ends);
    return {at + 1, end};
}

// README.md: the table under "## Controls", one row a key: | keys | pad | what it does |.
Listing readme() {
    Listing listing;
    const auto rows = section(source("README.md"), "## Controls",
                              [](const std::string& line) { return line.rfind("## ", 0) == 0; });
    const std::regex row(R"(^\|([^|]*)\|([^|]*)\|([^|]*)\|$)");
    int seen = 0;
    for (const std::string& line : rows) {
        std::smatch m;
        if (!std::regex_match(line, m, row) || seen++ < 2) continue;  // the heading and its rule
        listing.keys.push_back({collapseSpaces(m[1]), collapseSpaces(m[3]), collapseSpaces(m[2])});
    }
    return listing;
}

// A line of troff as it reads: a font macro's arguments (.B and .I set them apart, the macros
// that alternate fonts run them together), with quotes and escapes gone.
std::string troffText(const std::string& line) {
    std::string text = line;
    const std::regex fontMacro(R"(^\.(B|I|BR|RB|BI|IB|IR|RI) (.*)$)");
    std::smatch m;
    if (std::regex_match(line, m, fontMacro)) {
        text.clear();
        const std::string between = m[1].length() == 1 ? " " : "";
        const std::string args = m[2];
        const std::regex arg(R"re("([^"]*)"|(\S+))re");
        for (auto it = std::sregex_iterator(args.begin(), args.end(), arg); it != std::sregex_iterator();
             ++it)
            text += (text.empty() ? "" : between) + ((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    }
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The .TP entries of one of the manual page's sections: the tag line, then its text.
std::vector<Entry> manEntries(const std::string& page, const std::string& heading) {
    std::vector<Entry> entries;
    const auto lines =
        section(page, heading, [](const std::string& line) { return line.rfind(".SH", 0) == 0; });
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (*it == ".PP") break;
        if (*it != ".TP" || it + 1 == lines.end()) continue;
        Entry entry{troffText(*++it), "", ""};
        while (it + 1 != lines.end() && (it + 1)->rfind(".TP", 0) != 0 && (it + 1)->rfind(".PP", 0) != 0)
            entry.text += " " + troffText(*++it);
        entry.text = collapseSpaces(entry.text);
        entries.push_back(entry);
    }
    return entries;
}

// packaging/skitterfen.6: the sections KEYS and GAMEPAD.
Listing manPage() {
    const std::string page = source("packaging/skitterfen.6");
    return {manEntries(page, ".SH KEYS"), manEntries(page, ".SH GAMEPAD")};
}

// The lines under a plain-text heading and its underline, up to a blank line: a name, two spaces or
// more, then its text.
std::vector<Entry> textEntries(const std::string& text, const std::string& heading) {
    std::vector<Entry> entries;
    const auto lines = section(text, heading, [](const std::string& line) { return line.empty(); });
    const std::regex entry(R"(^(\S.*?)  +(\S.*)$)");
    for (const std::string& line : lines) {
        std::smatch m;
        if (line.find_first_not_of('-') == std::string::npos) continue;  // the underline
        EXPECT_TRUE(std::regex_match(line, m, entry)) << "under " << heading << ": " << line;
        if (!m.empty()) entries.push_back({m[1], m[2], ""});
    }
    return entries;
}

// packaging/windows/README.txt: its Keys and Gamepad lists.
Listing windowsReadme() {
    const std::string text = source("packaging/windows/README.txt");
    return {textEntries(text, "Keys"), textEntries(text, "Gamepad")};
}

std::string withoutTags(const std::string& html) {
    return std::regex_replace(html, std::regex("<[^>]*>"), "");
}

// src/web/page/index.html: the rows of its key table.
Listing webPage() {
    Listing listing;
    const std::string page = source("src/web/page/index.html");
    const std::string table = page.substr(page.find("<h2>Keys</h2>"));
    const std::regex row(R"(<tr><td>(.*?)</td><td>(.*?)</td></tr>)");
    for (auto it = std::sregex_iterator(table.begin(), table.begin() + table.find("</table>"), row);
         it != std::sregex_iterator(); ++it) {
        listing.keys.push_back({withoutTags((*it)[1]), withoutTags((*it)[2]), ""});
    }
    return listing;
}

bool saysWord(const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("(^|[^A-Za-z0-9+])" + word + "($|[^A-Za-z0-9+])"));
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The game's keys that a text names.
std::set<std::string> keysNamed(const std::string& text) {
    std::set<std::string> named;
    for (int key : kGameKeys) {
        if (saysWord(text, keyName(key))) named.insert(keyName(key));
    }
    return named;
}

std::set<std::string> padsNamed(const std::string& text) {
    std::set<std::string> named;
    for (const auto& [button, name] : kPadNames) {
        if (text.find(name) != std::string::npos) named.insert(name);
    }
    if (text.find(kStick) != std::string::npos) named.insert(kStick);
    return named;
}

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "; ") + name;
    return "{" + text + "}";
}

// A document with a list of the controls: how to read it, and what it lists beside the keys.
struct Document {
    const char* name;
    Listing (*read)();
    bool fullScreen;  // the desktop's full-screen keys (the page leaves them to the browser)
    bool padColumn;   // a pad's controls beside each key
    bool padList;     // a list of the pad's controls of its own
};

// clang-format off
const Document kDocuments[] = {
    // name                           read           full screen  pad column  pad list
    {"README.md",                     readme,        true,        true,       false},
    {"packaging/skitterfen.6",        manPage,       true,        false,      true},
    {"packaging/windows/README.txt",  windowsReadme, true,        false,      true},
    {"src/web/page/index.html",       webPage,       false,       false,      false},
};
// clang-format on

void checkListing(const Document& document) {
    const Listing listing = document.read();
    std::vector<Control> controls = gameControls();
    if (!document.fullScreen) {
        controls.erase(
            std::remove_if(controls.begin(), controls.end(), [](const Control& c) { return c.desktopOnly; }),
            controls.end());
    }
    std::vector<std::string> expectedKeys;
    std::vector<std::string> listedKeys;
    for (const Control& control : controls) expectedKeys.push_back(control.keys);
    for (const Entry& entry : listing.keys) listedKeys.push_back(entry.name);
    EXPECT_EQ(listedKeys, expectedKeys) << "the keys listed";
    for (std::size_t i = 0; i < std::min(controls.size(), listing.keys.size()); ++i) {
        const Entry& entry = listing.keys[i];
        EXPECT_NE(lowered(entry.text).find(controls[i].does), std::string::npos)
            << entry.name << " should " << controls[i].does << ", and the document says: " << entry.text;
        if (document.padColumn) {
            EXPECT_EQ(joined(padsNamed(entry.padText)), joined(controls[i].pads))
                << "the pad's controls beside " << entry.name << ": " << entry.padText;
        }
    }
    if (!document.padList) return;
    const auto pads = padControls();
    std::vector<std::string> expectedPads;
    std::vector<std::string> listedPads;
    for (const auto& pad : pads) expectedPads.push_back(pad.first);
    for (const Entry& entry : listing.pads) listedPads.push_back(entry.name);
    EXPECT_EQ(listedPads, expectedPads) << "the pad's controls listed";
    for (std::size_t i = 0; i < std::min(pads.size(), listing.pads.size()); ++i) {
        EXPECT_EQ(joined(keysNamed(listing.pads[i].text)), joined(pads[i].second))
            << "the keys that " << listing.pads[i].name << " stands for: " << listing.pads[i].text;
    }
}

// The page's other lists: the keys over the waiting screen, the touch controls' keys (GLFW key codes
// handed to the game) and the keys that its scripts keep from scrolling the page.
void checkWebPageParts() {
    const std::string page = source("src/web/page/index.html");
    const std::string statusKeys = keyName(kKeyWalkForward) + " / " + keyName(kKeyWalkBack) + " walk, " +
                                   keyName(kKeyTurnLeft) + " / " + keyName(kKeyTurnRight) + " turn, " +
                                   keyName(kKeyPause) + " pause, " + keyName(kKeyMute) + " mute";
    EXPECT_NE(page.find("<p id=\"status-keys\">" + statusKeys + "</p>"), std::string::npos)
        << "the keys over the waiting screen should read: " << statusKeys;
    const std::map<std::string, int> touchKeys = {{"forward", kKeyWalkForward},
                                                  {"left", kKeyTurnLeft},
                                                  {"right", kKeyTurnRight},
                                                  {"back", kKeyWalkBack},
                                                  {"start", kKeyStart},
                                                  {"pause", kKeyPause},
                                                  {"mute", kKeyMute}};
    for (const auto& [id, key] : touchKeys) {
        std::smatch m;
        const bool found =
            std::regex_search(page, m, std::regex("id=\"" + id + "\"[^>]*data-key=\"(\\d+)\""));
        EXPECT_TRUE(found) << "no touch control " << id;
        if (found) {
            EXPECT_EQ(std::stoi(m[1]), key) << "the touch control " << id << "'s key";
        }
    }
    const std::string scripts = source("src/web/page/controls.js");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(scripts, m, std::regex(R"(const gameKeys = new Set\(\[([^\]]*)\]\))")));
    const std::string gameKeys = m[1];
    for (int key : kGameKeys) {
        EXPECT_NE(gameKeys.find('"' + domCode(key) + '"'), std::string::npos)
            << "controls.js's gameKeys should keep " << domCode(key) << " from the page";
    }
}

TEST(ControlsDocuments, ListTheGamesOwnControls) {
    for (const Document& document : kDocuments) {
        SCOPED_TRACE(document.name);
        checkListing(document);
    }
    {
        SCOPED_TRACE("src/web/page/index.html and controls.js");
        checkWebPageParts();
    }
    // The prose: the metainfo's description, and the changelog's newest entry (older entries tell
    // of the keys their release had).
    const std::string sentence = keysSentence();
    const std::string metainfo = collapseSpaces(source("packaging/org.example.skitterfen.metainfo.xml"));
    EXPECT_NE(metainfo.find(sentence), std::string::npos) << "the metainfo should say: " << sentence;
    const std::string changelog = source("packaging/changelog");
    const std::string newest = collapseSpaces(changelog.substr(0, changelog.find("\n -- ")));
    EXPECT_NE(newest.find(sentence), std::string::npos)
        << "the changelog's newest entry should say: " << sentence;
}

}  // namespace
