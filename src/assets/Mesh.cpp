#include "assets/Mesh.h"

#include <glad/gl.h>

#include <cstddef>
#include <cstdio>
#include <utility>

#include "render/ShaderProgram.h"

namespace {

constexpr int kKindCount = 4;
// A kind's index here is also its index into draw's counters.
constexpr const char* kNumberedKinds[kKindCount] = {"texture_diffuse", "texture_specular", "texture_normal",
                                                    "texture_height"};

// With a buffer bound, GL takes the pointer argument as a byte offset into it, so this address is
// never dereferenced.
const void* fieldOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

// The highest texture unit count the GL accepts for glActiveTexture.
unsigned int textureUnitCount() {
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    return static_cast<unsigned int>(units);
}

}  // namespace

// The parameters hide the members of the same names and are emptied by the moves; upload reads the
// members.
Mesh::Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices, std::vector<Texture> textures)
    : vertices(std::move(vertices)), indices(std::move(indices)), textures(std::move(textures)) {
    upload();
}

void Mesh::upload() {
    vao = VertexArrayName::make();
    vbo = BufferName::make();
    ebo = BufferName::make();
    glBindVertexArray(vao);

    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Bound while the vertex array is, so the vertex array keeps it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);

    constexpr GLsizei kStride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, fieldOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, fieldOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, fieldOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, kStride, fieldOffset(offsetof(Vertex, tangent)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, kStride, fieldOffset(offsetof(Vertex, bitangent)));
    // Bone ids reach the shader as integers: -1 must stay -1.
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 4, GL_INT, kStride, fieldOffset(offsetof(Vertex, boneIds)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride, fieldOffset(offsetof(Vertex, boneWeights)));

    glBindVertexArray(0);

    // Texture i goes to unit i; textures past the GL's last unit are left out of every draw
    // rather than bound onto a unit another texture already holds.
    const unsigned int units = textureUnitCount();
    boundTextureCount = textures.size() < units ? static_cast<unsigned int>(textures.size()) : units;
}

void Mesh::draw(const ShaderProgram& shader) const {
    // Numbering starts at 1 per kind and restarts with each draw: diffuse, specular, diffuse on
    // units 0, 1, 2 become texture_diffuse1, texture_specular1, texture_diffuse2.
    unsigned int counters[kKindCount] = {1, 1, 1, 1};
    // "texture_specular" plus ten digits and the NUL fit.
    char name[32];
    for (unsigned int i = 0; i < boundTextureCount; ++i) {
        const Texture& texture = textures[i];
        glActiveTexture(GL_TEXTURE0 + i);
        // Any other kind names its sampler by itself, with no number.
        const char* uniform = texture.kind.c_str();
        for (int k = 0; k < kKindCount; ++k) {
            if (texture.kind == kNumberedKinds[k]) {
                std::snprintf(name, sizeof(name), "%s%u", kNumberedKinds[k], counters[k]++);
                uniform = name;
                break;
            }
        }
        // A sampler takes the unit's index, not the texture's GL name.
        shader.setInt(uniform, static_cast<int>(i));
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }
    glBindVertexArray(vao);
    // The null pointer means offset 0 in the element buffer that the vertex array remembers.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}
