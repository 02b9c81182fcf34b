#pragma once

#include <cstddef>
#include <cstdint>

class AnimationClip;
class Model;

// A fuzz input for the import of a model file: the first byte says which importer reads the rest,
// by its lowest bit, so that every byte value means one of the two.
inline constexpr char kWavefrontInput = '0';  // lowest bit 0: the rest is an .obj file
inline constexpr char kColladaInput = '1';    // lowest bit 1: the rest is a .dae file

// What the import kept, to tell one import from another.
struct ImportedModel {
    size_t meshes = 0;
    size_t vertices = 0;
    int bones = 0;  // the model's boneCount after the clip added its own
    size_t boneTracks = 0;
    float duration = 0.0f;
};

ImportedModel summarize(const Model& model, const AnimationClip& clip);

// Writes the file to a private temporary directory and imports it as the game imports a model and
// its animation: Model, then AnimationClip from the same file, then a few Animator steps through
// the clip. Needs the game window's GL context (the Model uploads its meshes and textures).
ImportedModel importFuzzInput(const uint8_t* data, size_t size);
