#include "assets/Model.h"

#include <assimp/scene.h>
#include <glad/gl.h>
#include <assimp/Importer.hpp>

#include <utility>

#include "assets/AssimpConvert.h"
#include "assets/TextureLoader.h"
#include "report/Report.h"

namespace {

glm::vec3 toGlm(const aiVector3D& v) { return glm::vec3(v.x, v.y, v.z); }

// Material texture slots in the order a mesh binds them, with the kind each is given: normal
// maps come from the height slot and "height" maps from the ambient slot.
struct TextureSlot {
    aiTextureType type;
    const char* kind;
};
constexpr TextureSlot kTextureSlots[] = {
    {aiTextureType_DIFFUSE, "texture_diffuse"},
    {aiTextureType_SPECULAR, "texture_specular"},
    {aiTextureType_HEIGHT, "texture_normal"},
    {aiTextureType_AMBIENT, "texture_height"},
};

}  // namespace

Model::Model(const std::string& path) { load(path); }

void Model::load(const std::string& path) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, kModelImportFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        report(stdout, "ERROR::ASSIMP:: %s", importer.GetErrorString());
        return;
    }
    // Only '/' separates; with none, the whole path is the directory.
    directory = path.substr(0, path.find_last_of('/'));
    importNode(scene->mRootNode, scene);
}

void Model::draw(const ShaderProgram& shader) const {
    for (const Mesh& mesh : meshes) {
        mesh.draw(shader);
    }
}

void Model::importNode(const aiNode* node, const aiScene* scene) {
    // Node transformations are not applied: meshes keep their imported coordinates.
    for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
        meshes.push_back(importMesh(scene->mMeshes[node->mMeshes[i]], scene));
    }
    for (unsigned int i = 0; i < node->mNumChildren; ++i) {
        importNode(node->mChildren[i], scene);
    }
}

Mesh Model::importMesh(const aiMesh* mesh, const aiScene* scene) {
    std::vector<Vertex> vertices;
    vertices.reserve(mesh->mNumVertices);
    const aiVector3D* uvs = mesh->mTextureCoords[0];
    for (unsigned int v = 0; v < mesh->mNumVertices; ++v) {
        Vertex vertex;
        resetBoneSlots(vertex);
        vertex.position = toGlm(mesh->mVertices[v]);
        // Point and line meshes arrive without normals (none can be generated for them):
        // they get zero normals.
        vertex.normal = mesh->mNormals ? toGlm(mesh->mNormals[v]) : glm::vec3(0.0f);
        vertex.uv = uvs ? glm::vec2(uvs[v].x, uvs[v].y) : glm::vec2(0.0f);
        // The import's tangent space where it computed one (it needs normals and texture
        // coordinates), zeros elsewhere.
        vertex.tangent = mesh->mTangents ? toGlm(mesh->mTangents[v]) : glm::vec3(0.0f);
        vertex.bitangent = mesh->mBitangents ? toGlm(mesh->mBitangents[v]) : glm::vec3(0.0f);
        vertices.push_back(vertex);
    }

    std::vector<unsigned int> indices;
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    std::vector<Texture> textures;
    // A material index the scene does not have gives no textures rather than a stray read.
    if (mesh->mMaterialIndex < scene->mNumMaterials) {
        const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
        for (const TextureSlot& slot : kTextureSlots) {
            std::vector<Texture> found = importMaterialTextures(material, slot.type, slot.kind);
            textures.insert(textures.end(), found.begin(), found.end());
        }
    }

    assignBoneWeights(vertices, mesh);
    return Mesh(std::move(vertices), std::move(indices), std::move(textures));
}

std::vector<Texture> Model::importMaterialTextures(const aiMaterial* material, aiTextureType textureType,
                                                   const char* kind) {
    std::vector<Texture> result;
    for (unsigned int i = 0; i < material->GetTextureCount(textureType); ++i) {
        aiString fileName;
        material->GetTexture(textureType, i, &fileName);
        const Texture* cached = nullptr;
        for (const Texture& texture : loadedTextures) {
            if (texture.path == fileName.C_Str()) {
                cached = &texture;
                break;
            }
        }
        // A cached texture keeps the kind it was first loaded with.
        if (cached) {
            result.push_back(*cached);
        } else {
            Texture texture{loadTextureFile(fileName.C_Str(), directory), kind, fileName.C_Str()};
            result.push_back(texture);
            textureNames.push_back(TextureName::adopt(texture.id));
            loadedTextures.push_back(std::move(texture));
        }
    }
    return result;
}

int Model::findOrAddBone(const std::string& name, const glm::mat4& offsetMatrix) {
    const auto entry = boneInfoTable.find(name);
    if (entry != boneInfoTable.end()) return entry->second.id;
    boneInfoTable.emplace(name, BoneInfo{boneCount, offsetMatrix});
    return boneCount++;
}

void Model::assignBoneWeights(std::vector<Vertex>& vertices, const aiMesh* mesh) {
    if (!mesh->mBones) {
        return;
    }
    for (unsigned int b = 0; b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        if (!bone) {
            continue;
        }
        // The first mesh naming a bone fixes its offset matrix.
        const int boneId = findOrAddBone(bone->mName.C_Str(), toGlm(bone->mOffsetMatrix));
        if (!bone->mWeights) {
            continue;
        }
        for (unsigned int w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& weight = bone->mWeights[w];
            // A weight naming a vertex the mesh does not have is skipped.
            if (weight.mVertexId < vertices.size()) {
                addBoneInfluence(vertices[weight.mVertexId], boneId, weight.mWeight);
            }
        }
    }
}
