/*
 * Fills a vertex's bone slots in arrival order; resetBoneSlots must run first, since a negative id
 * is what marks a slot free.
 */
#include "assets/BoneInfo.h"

void resetBoneSlots(Vertex& vertex) {
    for (int slot = 0; slot < kBoneSlotsPerVertex; ++slot) {
        vertex.boneIds[slot] = -1;
        vertex.boneWeights[slot] = 0.0f;
    }
}

void addBoneInfluence(Vertex& vertex, int boneId, float weight) {
    for (int slot = 0; slot < kBoneSlotsPerVertex; ++slot) {
        if (vertex.boneIds[slot] < 0) {
            vertex.boneWeights[slot] = weight;
            vertex.boneIds[slot] = boneId;
            return;
        }
    }
}
