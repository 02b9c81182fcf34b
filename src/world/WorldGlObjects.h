#pragma once

#include <vector>

class World;

// Every GL name that a World holds, through its own fields and the registry objects it built.
// Used to prove that a released World leaves nothing behind.
struct WorldGlObjects {
    std::vector<unsigned int> textures;
    std::vector<unsigned int> buffers;
    std::vector<unsigned int> vertexArrays;
    std::vector<unsigned int> framebuffers;
    std::vector<unsigned int> renderbuffers;
    std::vector<unsigned int> programs;
};

// Reads the names of world, which must be the World the registry slots currently belong to.
WorldGlObjects glObjectsOf(const World& world);

// How many of the names still name a live GL object of their kind.
int countLiveGlObjects(const WorldGlObjects& objects);
