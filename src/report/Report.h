#pragma once

#include <cstdio>

// Every line that the game and its tools print goes through report: the text as printf formats
// it, an end of line added, and the stream flushed at once, so that a line is out even when the
// process dies next and the lines of the two streams keep their order on a terminal.
//
// Which stream:
// - Standard output for the game's diagnostics: its construction line, the two start-up failures,
//   and what loading the shaders, render targets, models, textures and the animation clip finds.
//   They depend on the content alone, so the tests compare them exactly on every machine. A line
//   of the game's own about its content takes the form of its neighbours (ERROR::ANIMATION:: as
//   ERROR::ASSIMP::) and goes with them.
// - Standard error for the sound's lines ("Audio : ..."): whether a machine has a sound device is
//   the machine's affair, not the content's, and must not change what standard output says.
// - A tool's results go to standard output (the capture tool's frames and shots), or to the
//   stream the tool names (the benchmark's figures).
[[gnu::format(printf, 2, 3)]] void report(std::FILE* stream, const char* format, ...);
