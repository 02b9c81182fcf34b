#include "ControlsText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ControlNames.h"
#include "app/Controls.h"

namespace {

// One line of the keys: its keys, the pad's controls that do the same, and what it does in each
// document's words.
struct KeyControl {
    std::vector<std::string> keys;
    std::string between;      // " / " for a pair of opposites, ", " for either of two
    int padKey;               // the pad's buttons that press this key go beside it; 0: none
    std::string stick;        // what the stick does here, or empty
    bool desktopOnly;         // full screen: a browser has its own
    std::string does;         // README.md and the page
    std::string aside;        // README.md's brackets after it
    std::string doesBriefly;  // README.txt
    std::string manual;       // the manual page, in troff
};

// A key named inside the manual's running text: troff sets it bold on a line of its own.
std::string manualBold(const std::string& name) { return "\n.B " + name + "\n"; }

// In the order of the fields above: keys, between, pad key, stick, desktop only, then the words.
std::vector<KeyControl> keyControls() {
    const std::string start = keyName(kKeyStart);
    return {
        {{start},
         "",
         kKeyStart,
         "",
         false,
         "start a game from the waiting screen; from the game-over screen, back to waiting",
         "",
         "start a game; after a game over, back to the waiting screen",
         "Start a game from the waiting screen; from the game-over screen, go back to\nwaiting."},
        {{keyName(kKeyPause)},
         "",
         kKeyPause,
         "",
         false,
         "pause: back to the waiting screen (" + start + " resumes the same game)",
         "",
         "pause (" + start + " resumes the same game)",
         "Pause: go back to the waiting screen, where" + manualBold(start) + "resumes the same game."},
        {{keyName(kKeyTurnLeft), keyName(kKeyTurnRight)},
         " / ",
         0,
         "left / right",
         false,
         "turn left / right",
         " (100° per second)",
         "turn left / right",
         "Turn left / right, at 100 degrees per second."},
        {{keyName(kKeyWalkForward), keyName(kKeyWalkBack)},
         " / ",
         0,
         "up / down",
         false,
         "walk forward / backward",
         " (5 units per second)",
         "walk forward / backward",
         "Walk forward / backward, at 5 units per second."},
        {{keyName(kKeyMute)},
         "",
         kKeyMute,
         "",
         false,
         "mute the sound, or bring it back",
         " (in every state)",
         "mute the sound, or bring it back",
         "Mute the sound, or bring it back; in every state."},
        {{keyName(kKeyFullScreen), "Alt+" + keyName(kKeyFullScreenWithAlt)},
         ", ",
         0,
         "",
         true,
         "full screen, or back to the window",
         " (on the desktop)",
         "full screen, or back to the window",
         "Full screen, or back to the window: borderless on the monitor the window is on, with the "
         "picture\nkept at 4:3 between black bars."},
        {{keyName(kKeyQuit)}, "", 0, "", false, "quit", "", "quit", "Quit."},
    };
}

std::string joined(const std::vector<std::string>& names, const std::string& between) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : between) + name;
    return text;
}

// "W, S, A and D".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// The movement keys that the stick and the d-pad hold.
std::vector<std::string> movementKeys() {
    return {keyName(kKeyWalkForward), keyName(kKeyWalkBack), keyName(kKeyTurnLeft), keyName(kKeyTurnRight)};
}

// The pad's controls beside a key: the buttons that press it, a button that does so only in some
// states saying in which.
std::string padControlsOf(const KeyControl& control) {
    if (!control.stick.empty()) return kPadStick + ", " + control.stick;
    std::vector<std::string> buttons;
    for (const PadButtonName& button : padButtonNames()) {
        const std::vector<ButtonMeaning> meanings = meaningsOf(button.button);
        for (std::size_t i = 0; i < meanings.size(); ++i) {
            if (meanings[i].key != control.padKey) continue;
            buttons.push_back(button.name + button.aside + (i == 0 ? "" : " " + whenIn(meanings[i].states)));
        }
    }
    return joined(buttons, ", or ");
}

// A button's meanings in brief: "as Enter, and as X while playing".
std::string padButtonBriefly(PadButton button) {
    std::string text;
    const std::vector<ButtonMeaning> meanings = meaningsOf(button);
    for (std::size_t i = 0; i < meanings.size(); ++i)
        text += (i == 0 ? "as " : ", and as ") + keyName(meanings[i].key) +
                (i == 0 ? "" : " " + whenIn(meanings[i].states));
    return text;
}

// The manual's text: every hyphen a real one, as troff wants it in words.
std::string troff(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

// A troff line that sets names in bold and the words between them in roman: .BR A " / " D
std::string manualBoldNames(const std::vector<std::string>& names, const std::vector<std::string>& between) {
    if (names.size() == 1 && between.empty()) return ".B " + names[0];
    std::string line = ".BR";
    for (std::size_t i = 0; i < names.size(); ++i) {
        line += " " + names[i];
        // troff takes a word between quotes only where it holds a blank.
        if (i < between.size())
            line += " " + (between[i].find(' ') == std::string::npos ? between[i] : "\"" + between[i] + "\"");
    }
    return line;
}

// ", " between each name and the next but for " and " before the last.
std::vector<std::string> listSeparators(std::size_t count) {
    std::vector<std::string> between;
    for (std::size_t i = 1; i < count; ++i) between.emplace_back(i + 1 == count ? " and " : ", ");
    return between;
}

// Lines of at most width characters, each opening with indent.
std::string wrapped(const std::string& text, const std::string& indent, std::size_t width) {
    std::string out;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) out += indent + line + "\n";
    return out;
}

}  // namespace

std::string markdownControls() {
    std::string text = "| Key | Gamepad | Action |\n|---|---|---|\n";
    for (const KeyControl& control : keyControls()) {
        const std::string pad = padControlsOf(control);
        text += "| " + joined(control.keys, control.between) + " |" + (pad.empty() ? "" : " " + pad) + " | " +
                control.does + control.aside + " |\n";
    }
    return text;
}

std::string manualKeys() {
    std::string text;
    for (const KeyControl& control : keyControls()) {
        const std::vector<std::string> between(control.keys.size() - 1, control.between);
        text += ".TP\n" + manualBoldNames(control.keys, between) + "\n" + control.manual + "\n";
    }
    const std::vector<std::string> oncePerPress = {keyName(kKeyStart), keyName(kKeyPause), keyName(kKeyMute)};
    text +=
        ".PP\n" + manualBoldNames(oncePerPress, listSeparators(oncePerPress.size())) +
        "\nact once per press, even a tap released before the next frame; the movement keys act on every\n"
        "frame while held.\n";
    return troff(text);
}

std::string manualPad() {
    std::string text;
    for (const PadButtonName& button : padButtonNames()) {
        text += ".TP\n" +
                (button.aside.empty() ? manualBoldNames({button.name}, {})
                                      : manualBoldNames({button.name}, {button.aside})) +
                "\nAs\n";
        const std::vector<ButtonMeaning> meanings = meaningsOf(button.button);
        if (meanings.size() == 1) {
            text += ".BR " + keyName(meanings[0].key) + " .\n";
            continue;
        }
        for (std::size_t i = 0; i < meanings.size(); ++i) {
            text += ".B " + keyName(meanings[i].key) + "\n" + whenIn(meanings[i].states) +
                    (i + 1 == meanings.size() ? ".\n" : ", as\n");
        }
    }
    const std::vector<std::string> keys = movementKeys();
    std::vector<std::string> between = listSeparators(keys.size());
    between.emplace_back(";");
    text += ".TP\n.B " + kPadStick + "\nWalk and turn, as\n" + manualBoldNames(keys, between) +
            "\nthe stick does nothing within a quarter of its travel of the middle.\n";
    return troff(text);
}

// Which face button is which on each maker's pads, wrapped as README.txt's lines are.
const char* const kFaceButtons =
    "A pad's face buttons count by their place, whatever their letters: the south button is A on an\n"
    "Xbox pad, Cross on a PlayStation's and B on a Nintendo's; the east button is B, Circle and A.\n";

std::string plainTextControls() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const KeyControl& control : keyControls())
        keys.emplace_back(joined(control.keys, control.between), control.doesBriefly);
    std::vector<std::pair<std::string, std::string>> pads;
    for (const PadButtonName& button : padButtonNames())
        pads.emplace_back(button.name + button.aside, padButtonBriefly(button.button));
    pads.emplace_back(kPadStick, "walk and turn, as " + listed(movementKeys()));
    // Each list in two columns, the second two spaces after its longest name.
    auto columns = [](const std::vector<std::pair<std::string, std::string>>& entries) {
        std::size_t width = 0;
        for (const auto& entry : entries) width = std::max(width, entry.first.size());
        std::string text;
        for (const auto& [name, does] : entries)
            text.append(name).append(width + 2 - name.size(), ' ').append(does).append("\n");
        return text;
    };
    return "----\n" + columns(keys) + "\nGamepad\n-------\n" + columns(pads) + "\n" + kFaceButtons + "\n";
}

std::string webStatusKeys() {
    return "        <p id=\"status-keys\">" + keyName(kKeyWalkForward) + " / " + keyName(kKeyWalkBack) +
           " walk, " + keyName(kKeyTurnLeft) + " / " + keyName(kKeyTurnRight) + " turn, " +
           keyName(kKeyPause) + " pause, " + keyName(kKeyMute) + " mute</p>\n";
}

std::string webKeys() {
    std::string text;
    for (const KeyControl& control : keyControls()) {
        if (control.desktopOnly) continue;
        std::vector<std::string> keys;
        for (const std::string& key : control.keys) keys.push_back("<kbd>" + key + "</kbd>");
        text +=
            "      <tr><td>" + joined(keys, control.between) + "</td><td>" + control.does + "</td></tr>\n";
    }
    return text;
}

std::string webGameKeys() {
    std::string codes;
    for (int key : {kKeyStart, kKeyQuit, kKeyWalkForward, kKeyTurnLeft, kKeyWalkBack, kKeyTurnRight,
                    kKeyPause, kKeyMute})
        codes += (codes.empty() ? "\"" : ", \"") + domCode(key) + "\"";
    return "  const gameKeys = [" + codes + "];\n";
}

std::string metainfoKeys() {
    const std::string sentence = keyName(kKeyStart) + " starts, " + keyName(kKeyPause) + " pauses, " +
                                 keyName(kKeyTurnLeft) + " and " + keyName(kKeyTurnRight) + " turn, " +
                                 keyName(kKeyWalkForward) + " and " + keyName(kKeyWalkBack) + " walk, " +
                                 keyName(kKeyMute) + " mutes, " + keyName(kKeyFullScreen) + " or Alt+" +
                                 keyName(kKeyFullScreenWithAlt) + " goes full screen, " + keyName(kKeyQuit) +
                                 " quits; a gamepad plays too.";
    return wrapped(sentence, "      ", 96);
}
