#pragma once

#include <vector>

#include "assets/Texture.h"
#include "assets/Vertex.h"
#include "render/GlName.h"

class ShaderProgram;

// One drawable piece of a model: vertices and triangle indices uploaded once into a vertex
// array with a vertex and an element buffer, and the material's textures.
// A Mesh owns its vertex array and buffers and, like them, can be moved but not copied, so a
// Model's mesh sequence may grow and relocate its meshes without invalidating their GL names. The
// textures belong to the Model's texture cache, not to the mesh.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;
    std::vector<Texture> textures;
    VertexArrayName vao;
    BufferName vbo;
    BufferName ebo;
    // How many of textures a draw binds: all of them, up to the GL's texture unit count.
    unsigned int boundTextureCount = 0;

    // Stores the three sequences and uploads them.
    Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices, std::vector<Texture> textures);

    // Binds texture i to unit i under its sampler name, draws the triangles, then leaves vertex
    // array 0 bound and GL_TEXTURE0 active. The caller has made shader current.
    void draw(const ShaderProgram& shader) const;

private:
    // Makes the vertex array and its two buffers and fills them: once, from the constructor.
    void upload();
};
