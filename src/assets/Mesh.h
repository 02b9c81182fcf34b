#pragma once

#include <vector>

#include "assets/Texture.h"
#include "assets/Vertex.h"

class ShaderProgram;

// One drawable piece of a model: vertices and triangle indices uploaded once into a vertex
// array with a vertex and an element buffer, and the material's textures.
// A Mesh owns its vertex array and buffers and can be moved but not copied, so a Model's mesh
// sequence may grow and relocate its meshes without invalidating their GL names. The textures
// belong to the Model's texture cache, not to the mesh.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;
    std::vector<Texture> textures;
    unsigned int vao = 0;
    unsigned int vbo = 0;
    unsigned int ebo = 0;
    // How many of textures a draw binds: all of them, up to the GL's texture unit count.
    unsigned int boundTextureCount = 0;

    Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices, std::vector<Texture> textures);
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void upload();
    // Binds texture i to unit i under its sampler name, draws the triangles, then leaves vertex
    // array 0 bound and GL_TEXTURE0 active. The caller has made shader current.
    void draw(const ShaderProgram& shader) const;
};
