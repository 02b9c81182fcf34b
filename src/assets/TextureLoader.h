#pragma once

#include <string>

// Decodes directory + '/' + fileName into a mipmapped GL_TEXTURE_2D and returns its name.
// A file that cannot be decoded is reported, and the (empty) texture name is returned anyway.
unsigned int loadTextureFile(const char* fileName, const std::string& directory);
