#pragma once

#include <string>
#include <vector>

#include <assimp/material.h>
#include <assimp/postprocess.h>

#include "assets/BoneInfo.h"
#include "assets/Mesh.h"
#include "assets/Texture.h"

struct aiMesh;
struct aiNode;
struct aiScene;
class ShaderProgram;

// The steps the importer runs on a model file: triangles only, smooth normals where the file has
// none, and tangents.
inline constexpr unsigned int kModelImportFlags =
    aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals;

// Everything kept of one model file: its meshes ready to draw, the textures they use (loaded
// once per file name) and the skeleton's bone table. The imported scene is gone when loading
// ends. The Model owns the GL textures in loadedTextures (textureNames) and, through its meshes,
// their buffers.
class Model {
public:
    std::vector<Texture> loadedTextures;
    // One owner for each of loadedTextures' names: the meshes share them by name, through copies
    // of the Texture records.
    std::vector<TextureName> textureNames;
    std::vector<Mesh> meshes;
    std::string directory;
    BoneInfoTable boneInfoTable;
    int boneCount = 0;

    explicit Model(const std::string& path);
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    void load(const std::string& path);
    void draw(const ShaderProgram& shader) const;

    void importNode(const aiNode* node, const aiScene* scene);
    Mesh importMesh(const aiMesh* mesh, const aiScene* scene);
    std::vector<Texture> importMaterialTextures(const aiMaterial* material, aiTextureType textureType,
                                                const char* kind);
    // The id of the bone of that name; a new name gets id boneCount (which then grows) and keeps
    // offsetMatrix.
    int findOrAddBone(const std::string& name, const glm::mat4& offsetMatrix);
    // Adds the mesh's bones to boneInfoTable and fills the vertices' bone slots.
    void assignBoneWeights(std::vector<Vertex>& vertices, const aiMesh* mesh);
};
