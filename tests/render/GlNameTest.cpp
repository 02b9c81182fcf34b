#include "render/GlName.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "support/GlContext.h"

namespace {

// Each kind of GL object the game owns: how a generated name becomes an object (the GL makes
// most of them at their first bind), and whether the object is there.
struct Framebuffers {
    using Name = FramebufferName;
    static void makeObject(unsigned int name) {
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    static bool alive(unsigned int name) { return glIsFramebuffer(name) == GL_TRUE; }
};
struct Textures {
    using Name = TextureName;
    static void makeObject(unsigned int name) {
        glBindTexture(GL_TEXTURE_2D, name);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    static bool alive(unsigned int name) { return glIsTexture(name) == GL_TRUE; }
};
struct Renderbuffers {
    using Name = RenderbufferName;
    static void makeObject(unsigned int name) {
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    static bool alive(unsigned int name) { return glIsRenderbuffer(name) == GL_TRUE; }
};
struct VertexArrays {
    using Name = VertexArrayName;
    static void makeObject(unsigned int name) {
        glBindVertexArray(name);
        glBindVertexArray(0);
    }
    static bool alive(unsigned int name) { return glIsVertexArray(name) == GL_TRUE; }
};
struct Buffers {
    using Name = BufferName;
    static void makeObject(unsigned int name) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, name);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    static bool alive(unsigned int name) { return glIsBuffer(name) == GL_TRUE; }
};
struct Programs {
    using Name = ProgramName;
    static void makeObject(unsigned int /*name*/) {}  // glCreateProgram made it
    static bool alive(unsigned int name) { return glIsProgram(name) == GL_TRUE; }
};

template <typename Kind>
class GlNameTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(gameWindow(), nullptr); }

    // A new owner of a new object, and the object's name.
    static typename Kind::Name made(unsigned int& name) {
        typename Kind::Name owner = Kind::Name::make();
        name = owner;
        Kind::makeObject(name);
        return owner;
    }
};

using Kinds = testing::Types<Framebuffers, Textures, Renderbuffers, VertexArrays, Buffers, Programs>;
TYPED_TEST_SUITE(GlNameTest, Kinds);

TYPED_TEST(GlNameTest, OwnsWhatItMakesUntilItGoes) {
    unsigned int name = 0;
    auto owner = std::make_unique<typename TypeParam::Name>(this->made(name));
    EXPECT_NE(name, 0u);
    EXPECT_EQ(*owner, name);
    EXPECT_TRUE(TypeParam::alive(name));
    owner.reset();
    EXPECT_FALSE(TypeParam::alive(name));
}

// The new owner has it, and the one moved from leaves it alone when it goes.
TYPED_TEST(GlNameTest, AMoveHandsTheObjectOn) {
    unsigned int name = 0;
    auto first = std::make_unique<typename TypeParam::Name>(this->made(name));
    const typename TypeParam::Name second(std::move(*first));
    EXPECT_EQ(*first, 0u);
    EXPECT_EQ(second, name);
    first.reset();
    EXPECT_TRUE(TypeParam::alive(name));
}

// An owner given another object deletes the one it had, and keeps the new one.
TYPED_TEST(GlNameTest, AnOwnerGivenAnotherObjectDeletesItsOwn) {
    unsigned int kept = 0;
    unsigned int replaced = 0;
    auto other = std::make_unique<typename TypeParam::Name>(this->made(kept));
    typename TypeParam::Name owner = this->made(replaced);
    owner = std::move(*other);
    other.reset();
    EXPECT_FALSE(TypeParam::alive(replaced));
    EXPECT_TRUE(TypeParam::alive(kept));
    EXPECT_EQ(owner, kept);
    owner = typename TypeParam::Name();
    EXPECT_FALSE(TypeParam::alive(kept));
    EXPECT_EQ(owner, 0u);
}

}  // namespace
