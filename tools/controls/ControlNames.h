#pragma once

#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/PadMapping.h"

// The game's controls as players read them, taken from the game's own tables: the keys of
// app/Controls.h and what a pad's buttons stand for (keyForPadButton).

// A key by its GLFW code: "W", "F11", "Enter".
std::string keyName(int key);

// The same key as the page's scripts see it, KeyboardEvent.code: "KeyW", "F11", "Enter".
std::string domCode(int key);

// A pad's button, named by its place on the pad; aside is what the name adds in brackets.
struct PadButtonName {
    PadButton button;
    std::string name;
    std::string aside;
};

// The pad's buttons in the order the documents list them.
const std::vector<PadButtonName>& padButtonNames();

// The left stick and the d-pad, which hold the movement keys.
inline const std::string kPadStick = "left stick or d-pad";

// One key a button stands for, and the states in which it does.
struct ButtonMeaning {
    int key;
    std::vector<GameState> states;
};

// What a button stands for, the key of the most states first.
std::vector<ButtonMeaning> meaningsOf(PadButton button);

// When a meaning holds, in words: "while playing", "on the waiting and game-over screens".
std::string whenIn(const std::vector<GameState>& states);
