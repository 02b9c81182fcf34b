#pragma once

#include <string>

// Small raw-GL helpers for checking the content shaders against the real context.

// Compiles and links a pair of shader files (paths relative to the repository root). Returns
// the program, or 0 with the compiler's or linker's log in *log.
unsigned int linkShaderFiles(const std::string& vertexPath, const std::string& fragmentPath, std::string* log);

// An 800 x 600 RGB texture with linear filtering and repeating wrap, like the game's render
// targets, filled with the given bytes (bottom row first; nullptr leaves it undefined).
unsigned int makeTargetTexture(const unsigned char* rgb);

// A framebuffer drawing into the texture, with a depth buffer. Deletes nothing: the test
// process ends soon after.
unsigned int makeFramebuffer(unsigned int colourTexture);

// The screen quad: two triangles covering the window, location 0 position, location 1 uv.
unsigned int makeScreenQuad();
