#include "ImportInput.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "assets/Model.h"

namespace fs = std::filesystem;

void importFuzzInput(const uint8_t* data, size_t size) {
    if (size == 0) return;
    // A directory of its own, so that the material and texture files the input names are not found
    // among other files; named after the process, so that parallel runs do not share it.
    const fs::path directory = fs::temp_directory_path() / ("skitterfen-import-" + std::to_string(getpid()));
    fs::create_directories(directory);
    const fs::path path = directory / ((data[0] & 1) ? "input.dae" : "input.obj");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    Model model(path.string());
    AnimationClip clip(path.string(), model);
    Animator animator(&clip);
    // The pose at the start, inside the clip and, for short clips, past a wrap.
    for (const float step : {0.0f, 0.25f, 7.5f}) animator.updateAnimation(step);

    fs::remove_all(directory);
}
