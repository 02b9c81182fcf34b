#pragma once

#include "world/OrbitCamera.h"
#include "world/Player.h"

// Where a game stands, apart from anything on the GPU: what a World built again takes over when the
// GL context, and every GL object of the World with it, was taken away.
struct WorldPlace {
    Player player;
    OrbitCamera camera;
    float trunkTicks;  // the living trunk's time in its clip
};

// The current World's place.
WorldPlace currentPlace();

// Puts the current World in place; the trunk's pose follows at its next update.
void enterPlace(const WorldPlace& place);
