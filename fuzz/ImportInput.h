#pragma once

#include <cstddef>
#include <cstdint>

// A fuzz input for the import of a model file: the first byte says which importer reads the rest,
// by its lowest bit, so that every byte value means one of the two.
inline constexpr char kWavefrontInput = '0';  // lowest bit 0: the rest is an .obj file
inline constexpr char kColladaInput = '1';    // lowest bit 1: the rest is a .dae file

// Writes the file to a private temporary directory and imports it as the game imports a model and
// its animation: Model, then AnimationClip from the same file, then a few Animator steps through
// the clip. Needs the game window's GL context (the Model uploads its meshes and textures).
void importFuzzInput(const uint8_t* data, size_t size);
