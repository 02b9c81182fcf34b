/*
 * Repeats a world's loading work straight on the libraries, so that its time can be set beside the
 * game's own. buildWorldFloor drives it: it compiles and links the shader pairs, then hands each
 * model path to importModel, which passes meshes to uploadMesh and texture paths to uploadTexture.
 * The helpers append the GL names they create to vectors owned by buildWorldFloor, and those lists
 * are what it deletes from at the end. A GL context must be current, and the relative paths must
 * resolve from the working directory.
 */
#include "WorldBuildFloor.h"

#include <glad/gl.h>
#include <stb/stb_image.h>

#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "animation/AnimationClip.h"
#include "assets/Model.h"
#include "assets/Vertex.h"

namespace {

// The order matters: buildWorldFloor takes entry 3, the .dae file, for its second import.
const char* const kModelFiles[] = {"Models/Earth/Earth.obj", "Models/Trunk/Trunk.obj",
                                   "Models/Player/Player.obj", "Models/AnimatedTrunk/AnimatedTrunk.dae"};
const char* const kShaderFiles[][2] = {{"Shaders/outline.vert", "Shaders/outline.frag"},
                                       {"Shaders/normal.vert", "Shaders/normal.frag"},
                                       {"Shaders/animation.vert", "Shaders/animation.frag"}};
const aiTextureType kTextureTypes[] = {aiTextureType_DIFFUSE, aiTextureType_SPECULAR, aiTextureType_HEIGHT,
                                       aiTextureType_AMBIENT};

std::string readFile(const char* path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Appends two names to buffers, vertex buffer first. Only positions are copied from the mesh, but
// the upload covers sizeof(Vertex) for each vertex, so the byte count follows the full vertex
// layout.
void uploadMesh(const aiMesh* mesh, std::vector<GLuint>& buffers) {
    std::vector<Vertex> vertices(mesh->mNumVertices);
    for (unsigned int v = 0; v < mesh->mNumVertices; ++v) {
        vertices[v].position = {mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z};
    }
    std::vector<unsigned int> indices;
    // Flattens the faces into one list: two triangles give six indices.
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }
    GLuint names[2];
    glGenBuffers(2, names);
    glBindBuffer(GL_ARRAY_BUFFER, names[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The indices go through GL_ARRAY_BUFFER as well. A buffer object isn't tied to one target,
    // and the GL_ELEMENT_ARRAY_BUFFER binding belongs to a vertex array object, which this code
    // never creates.
    glBindBuffer(GL_ARRAY_BUFFER, names[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);
    buffers.insert(buffers.end(), names, names + 2);
}

// Adds one name to textures, or none when the image can't be decoded.
void uploadTexture(const std::string& path, std::vector<GLuint>& textures) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (pixels == nullptr) return;
    // stb was asked for 0 channels, meaning the file's own count of 1 to 4, which picks the
    // format: 3 channels take formats[2], GL_RGB.
    const GLenum formats[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
    const GLenum format = formats[channels - 1];
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // stb packs rows without padding, while GL by default expects each row to start on a multiple
    // of 4 bytes. An RGB image 5 pixels wide has 15-byte rows, which GL would otherwise step
    // through as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    stbi_image_free(pixels);
    textures.push_back(texture);
}

// The importer owns the scene and frees it on return, so meshes and materials are read only within
// this call.
void importModel(const char* path, std::vector<GLuint>& buffers, std::vector<GLuint>& textures) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, kModelImportFlags);
    if (scene == nullptr) return;
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) uploadMesh(scene->mMeshes[m], buffers);
    const std::string model(path);
    const std::string directory = model.substr(0, model.rfind('/'));
    // Names already handled for this model. A texture named by two materials is decoded once, but
    // one shared by two models is decoded for each, as the list starts empty on every call. A name
    // is added before its upload, so a failed decode isn't tried again.
    std::vector<std::string> seen;
    for (unsigned int m = 0; m < scene->mNumMaterials; ++m) {
        for (aiTextureType type : kTextureTypes) {
            for (unsigned int t = 0; t < scene->mMaterials[m]->GetTextureCount(type); ++t) {
                aiString name;
                scene->mMaterials[m]->GetTexture(type, t, &name);
                const std::string file = name.C_Str();
                bool loaded = false;
                for (const std::string& s : seen) loaded = loaded || s == file;
                if (loaded) continue;
                seen.push_back(file);
                std::string texturePath = directory + '/';
                texturePath += file;
                uploadTexture(texturePath, textures);
            }
        }
    }
}

GLuint compile(GLenum type, const char* path) {
    // The string must outlive glShaderSource, which copies the text; a null length array means
    // that the text ends at its terminating zero.
    const std::string source = readFile(path);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

void buildWorldFloor() {
    std::vector<GLuint> buffers;
    std::vector<GLuint> textures;
    std::vector<GLuint> programs;
    for (const auto& pair : kShaderFiles) {
        GLuint vertex = compile(GL_VERTEX_SHADER, pair[0]);
        GLuint fragment = compile(GL_FRAGMENT_SHADER, pair[1]);
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        // A shader still attached is only marked for deletion here; it goes when its program is
        // deleted.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        programs.push_back(program);
    }
    for (const char* path : kModelFiles) importModel(path, buffers, textures);
    {
        Assimp::Importer importer;
        importer.ReadFile(kModelFiles[3], kClipImportFlags);
    }
    // GL may queue the uploads and return early. Waiting here puts their cost inside the caller's
    // timing.
    glFinish();
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    for (GLuint program : programs) glDeleteProgram(program);
}
