/*
 * Copies the state by value and assigns it into the existing registry objects, whose addresses
 * stay the same.
 */
#include "world/WorldPlace.h"

#include "animation/Animator.h"
#include "world/Registry.h"

WorldPlace currentPlace() { return {*player, *camera, animatedTrunkAnimator->currentTime}; }

void enterPlace(const WorldPlace& place) {
    *player = place.player;
    *camera = place.camera;
    animatedTrunkAnimator->currentTime = place.trunkTicks;
}
