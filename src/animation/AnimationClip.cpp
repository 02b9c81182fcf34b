#include "animation/AnimationClip.h"

#include <cmath>
#include <utility>

#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include "animation/Animator.h"
#include "assets/AssimpConvert.h"
#include "assets/Model.h"
#include "report/Report.h"

namespace {

void reportClipError(const std::string& path, const char* problem) {
    report(stdout, "ERROR::ANIMATION:: %s: %s", path.c_str(), problem);
}

// Truncated toward zero; a speed that is not finite or does not fit an int (where the cast would
// be undefined) counts as 0, a clip that never advances.
int truncateTicksPerSecond(double ticksPerSecond) {
    if (!std::isfinite(ticksPerSecond) || ticksPerSecond <= -2147483649.0 || ticksPerSecond >= 2147483648.0) {
        return 0;
    }
    return static_cast<int>(ticksPerSecond);
}

}  // namespace

// Only the scene's first animation is read. A file that cannot be imported, or has no root node
// or no animation, is reported in one line and leaves the clip empty (duration 0, no tracks, an
// empty root, an empty table): the animator then holds every bone matrix at the identity.
AnimationClip::AnimationClip(const std::string& path, Model& model) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, kClipImportFlags);
    if (scene == nullptr) {
        reportClipError(path, importer.GetErrorString());
        return;
    }
    readScene(*scene, path, model);
}

void AnimationClip::readScene(const aiScene& scene, const std::string& path, Model& model) {
    if (scene.mRootNode == nullptr) {
        reportClipError(path, "the scene has no root node");
        return;
    }
    if (scene.mNumAnimations == 0 || scene.mAnimations == nullptr) {
        reportClipError(path, "the scene has no animation");
        return;
    }
    const aiAnimation* animation = scene.mAnimations[0];
    duration = static_cast<float>(animation->mDuration);
    ticksPerSecond = truncateTicksPerSecond(animation->mTicksPerSecond);
    readHierarchy(rootNode, scene.mRootNode);
    readMissingBones(animation, model);
    // Bones past the animator's matrices are kept in the table but never posed (the animator
    // skips ids it has no matrix for); say so once, here, rather than every frame.
    if (model.boneCount > kMaxBones) {
        report(stdout, "ERROR::ANIMATION:: %s: %d bones, only ids 0 to %d are animated", path.c_str(),
               model.boneCount, kMaxBones - 1);
    }
}

BoneTrack* AnimationClip::findBoneTrack(const std::string& name) {
    for (BoneTrack& track : boneTracks) {
        if (track.name == name) return &track;
    }
    return nullptr;
}

void AnimationClip::readHierarchy(NodeData& destination, const aiNode* source) {
    destination.name = source->mName.C_Str();
    destination.transformation = toGlm(source->mTransformation);
    destination.childrenCount = static_cast<int>(source->mNumChildren);
    destination.children.reserve(source->mNumChildren);
    for (unsigned int i = 0; i < source->mNumChildren; ++i) {
        NodeData child;
        readHierarchy(child, source->mChildren[i]);
        destination.children.push_back(std::move(child));
    }
}

// Channels that no mesh names as a bone join the model's table with the next ids and an all-zero
// offset matrix; every channel becomes a track carrying its name's id.
void AnimationClip::readMissingBones(const aiAnimation* animation, Model& model) {
    boneTracks.reserve(animation->mNumChannels);
    for (unsigned int i = 0; i < animation->mNumChannels; ++i) {
        const aiNodeAnim* channel = animation->mChannels[i];
        const std::string name = channel->mNodeName.C_Str();
        boneTracks.emplace_back(name, model.findOrAddBone(name, glm::mat4(0.0f)), channel);
    }
    boneInfoTable = model.boneInfoTable;
}
