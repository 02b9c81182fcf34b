#pragma once

#include <string>

// A texture as a mesh uses it. kind is one of "texture_diffuse", "texture_specular",
// "texture_normal", "texture_height" and prefixes the sampler uniform's name; path is the file
// name as the material gives it, relative to the model's directory.
struct Texture {
    unsigned int id = 0;
    std::string kind;
    std::string path;
};
