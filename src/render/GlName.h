#pragma once

#include <utility>

// The one owner of one GL object. It holds the object's name and reads as that name; it deletes
// the object once, when it goes or is given another, and a move hands the object on and leaves
// name 0, which owns nothing. make() gives a new object with its owner; adopt() takes over one that other
// calls made (a texture that the loader made and filled). The render targets, the screen quad, the meshes,
// the shader programs and the models' textures hold their objects so.
template <unsigned int (*makeName)(), void (*deleteName)(unsigned int)>
class GlName {
public:
    GlName() = default;
    ~GlName() { release(); }
    GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0u)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            release();
            name = std::exchange(other.name, 0u);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    static GlName make() { return GlName(makeName()); }
    static GlName adopt(unsigned int name) { return GlName(name); }

    operator unsigned int() const { return name; }

private:
    explicit GlName(unsigned int name) : name(name) {}
    void release() {
        if (name != 0) deleteName(name);
    }

    unsigned int name = 0;
};

// Each kind's one-name GL calls (glGen* or glCreate*, and glDelete*).
unsigned int makeFramebufferName();
void deleteFramebufferName(unsigned int name);
unsigned int makeTextureName();
void deleteTextureName(unsigned int name);
unsigned int makeRenderbufferName();
void deleteRenderbufferName(unsigned int name);
unsigned int makeVertexArrayName();
void deleteVertexArrayName(unsigned int name);
unsigned int makeBufferName();
void deleteBufferName(unsigned int name);
unsigned int makeProgramName();
void deleteProgramName(unsigned int name);

using FramebufferName = GlName<makeFramebufferName, deleteFramebufferName>;
using TextureName = GlName<makeTextureName, deleteTextureName>;
using RenderbufferName = GlName<makeRenderbufferName, deleteRenderbufferName>;
using VertexArrayName = GlName<makeVertexArrayName, deleteVertexArrayName>;
using BufferName = GlName<makeBufferName, deleteBufferName>;
using ProgramName = GlName<makeProgramName, deleteProgramName>;
