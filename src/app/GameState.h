#pragma once

#include <cstdint>

// What the program does this frame: Waiting for Enter, Playing, or GameOver after the
// animated trunk reached the player.
enum class GameState : std::int32_t { Waiting = 0, Playing = 1, GameOver = 2 };
