/*
 * Puts key codes, pad buttons and game states into the words that the controls documents print.
 * What a pad button means is not listed here but found by asking keyForPadButton about each state,
 * so a changed mapping reaches the texts by itself. meaningsOf groups those answers by key, and
 * whenIn phrases the states of one group.
 */
#include "ControlNames.h"

#include <GLFW/glfw3.h>

#include <algorithm>

std::string keyName(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return std::string(1, static_cast<char>('A' + key - GLFW_KEY_A));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25) return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    if (key == GLFW_KEY_ENTER) return "Enter";
    if (key == GLFW_KEY_ESCAPE) return "Escape";
    // A key with no word here yet: its code shows in the documents, for the review to catch.
    return "key " + std::to_string(key);
}

std::string domCode(int key) {
    const std::string name = keyName(key);
    // Only letters differ: KeyboardEvent.code puts 'Key' before them, while F11, Enter and Escape
    // read the same in both.
    return key >= GLFW_KEY_A && key <= GLFW_KEY_Z ? "Key" + name : name;
}

const std::vector<PadButtonName>& padButtonNames() {
    // An aside carries its own leading blank, because callers append it straight to the name.
    static const std::vector<PadButtonName> names = {{PadButton::South, "south button", ""},
                                                     {PadButton::East, "east button", ""},
                                                     {PadButton::Start, "Start", ""},
                                                     {PadButton::Back, "Back", " (Select, Share)"}};
    return names;
}

std::vector<ButtonMeaning> meaningsOf(PadButton button) {
    std::vector<ButtonMeaning> meanings;
    for (GameState state : {GameState::Waiting, GameState::Playing, GameState::GameOver}) {
        const int key = keyForPadButton(button, state);
        auto meaning = std::find_if(meanings.begin(), meanings.end(),
                                    [key](const ButtonMeaning& m) { return m.key == key; });
        if (meaning == meanings.end()) {
            meanings.push_back({key, {state}});
        } else {
            meaning->states.push_back(state);
        }
    }
    // padControlsOf and padButtonBriefly give the first meaning without its states, so the
    // broadest must lead. The stable sort keeps ties in the order asked: three different keys stay
    // Waiting, Playing, GameOver.
    std::stable_sort(meanings.begin(), meanings.end(), [](const ButtonMeaning& a, const ButtonMeaning& b) {
        return a.states.size() > b.states.size();
    });
    return meanings;
}

std::string whenIn(const std::vector<GameState>& states) {
    std::vector<std::string> screens;
    bool playing = false;
    for (GameState state : states) {
        if (state == GameState::Waiting) screens.emplace_back("waiting");
        if (state == GameState::GameOver) screens.emplace_back("game-over");
        if (state == GameState::Playing) playing = true;
    }
    std::string words;
    if (screens.size() == 1) words = "on the " + screens[0] + " screen";
    if (screens.size() == 2) words = "on the " + screens[0] + " and " + screens[1] + " screens";
    // Playing comes last whatever its place in states: all three give 'on the waiting and
    // game-over screens and while playing'.
    if (playing) words += (words.empty() ? "" : " and ") + std::string("while playing");
    return words;
}
