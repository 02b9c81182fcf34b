#pragma once

#include <string>
#include <vector>

#include <assimp/postprocess.h>

#include "animation/BoneTrack.h"
#include "animation/NodeData.h"
#include "assets/BoneInfo.h"

struct aiAnimation;
struct aiNode;
struct aiScene;
class Model;

// The steps the importer runs when a clip reads its model file a second time.
inline constexpr unsigned int kClipImportFlags = aiProcess_Triangulate;

// The first animation of a model file, copied out of the imported scene: its length and speed,
// one track per channel, the node tree and the bone table (the model's, extended by the
// animated nodes that no mesh names).
class AnimationClip {
public:
    float duration = 0.0f;   // ticks
    int ticksPerSecond = 0;  // the file's value truncated toward zero
    std::vector<BoneTrack> boneTracks;
    NodeData rootNode;
    BoneInfoTable boneInfoTable;

    // An empty clip, for building one by hand.
    AnimationClip() = default;
    // Reads path, which must be the file that model was loaded from; extends model's bone table.
    AnimationClip(const std::string& path, Model& model);

    // Reads the first animation of an imported scene; path only names the file in reports.
    void readScene(const aiScene& scene, const std::string& path, Model& model);

    // The first track of that name, or nullptr.
    BoneTrack* findBoneTrack(const std::string& name);

    void readHierarchy(NodeData& destination, const aiNode* source);
    void readMissingBones(const aiAnimation* animation, Model& model);
};
