/*
 * Checks the render target by asking the GL about its objects, and the screen quad both by its
 * stored vertex state and by the pixels it covers. The query helpers describe whatever is bound
 * when they run, so the bind ahead of a group of checks decides which object they are about. The
 * tests share the context behind gameWindow(), which is why they ask for it first and put bindings
 * back to 0 as they finish with them.
 */
#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/RenderTarget.h"
#include "render/ScreenQuad.h"
#include "render/ShaderProgram.h"
#include "support/GlContext.h"
#include "support/GlQueries.h"
#include "support/Paths.h"
#include "support/Picture.h"

namespace {

// A query that fails with a GL error writes nothing, so the -1 stays and cannot match an expected
// size or format.
GLint renderbufferParameter(GLenum parameter) {
    GLint value = -1;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, parameter, &value);
    return value;
}

// Needs a framebuffer object bound: the default framebuffer has none of these attachment points,
// so asking there is an error and leaves -1.
GLint attachmentParameter(GLenum attachment, GLenum parameter) {
    GLint value = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, parameter, &value);
    return value;
}

// Complete as built, and its three objects go with it.
TEST(RenderTarget, IsCompleteWithTheSpecifiedAttachments) {
    ASSERT_NE(gameWindow(), nullptr);
    // The capture starts after the window exists, so only what building the target prints can fail
    // the check for silence.
    testing::internal::CaptureStdout();
    // On the heap so that the test can destroy the target midway and then ask the GL about its
    // names.
    auto made = std::make_unique<RenderTarget>(800, 600);
    const RenderTarget& target = *made;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(integerState(GL_FRAMEBUFFER_BINDING), 0) << "the default framebuffer is bound afterwards";

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GL_TEXTURE);
    EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              static_cast<GLint>(target.colorTexture));
    EXPECT_EQ(attachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL), 0);
    // The combined attachment point can be queried only when depth and stencil hold the same
    // object; with two different ones the query fails and gives -1.
    EXPECT_EQ(attachmentParameter(GL_DEPTH_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
              GL_RENDERBUFFER);
    EXPECT_EQ(attachmentParameter(GL_DEPTH_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              static_cast<GLint>(target.depthStencil));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glBindTexture(GL_TEXTURE_2D, target.colorTexture);
    EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_WIDTH), 800);
    EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_HEIGHT), 600);
    EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    EXPECT_EQ(textureLevelParameter(0, GL_TEXTURE_ALPHA_SIZE), 0) << "no alpha channel";
    EXPECT_EQ(textureLevelParameter(1, GL_TEXTURE_WIDTH), 0) << "no mipmaps";
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    EXPECT_EQ(renderbufferParameter(GL_RENDERBUFFER_INTERNAL_FORMAT), GL_DEPTH24_STENCIL8);
    EXPECT_EQ(renderbufferParameter(GL_RENDERBUFFER_WIDTH), 800);
    EXPECT_EQ(renderbufferParameter(GL_RENDERBUFFER_HEIGHT), 600);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    // Copied out first, because target refers to the object that made.reset() destroys.
    const unsigned int framebuffer = target.framebuffer;
    const unsigned int colorTexture = target.colorTexture;
    const unsigned int depthStencil = target.depthStencil;
    made.reset();
    EXPECT_EQ(glIsFramebuffer(framebuffer), GL_FALSE);
    EXPECT_EQ(glIsTexture(colorTexture), GL_FALSE);
    EXPECT_EQ(glIsRenderbuffer(depthStencil), GL_FALSE);
}

TEST(RenderTarget, ReportsAnIncompleteFramebufferAndKeepsItsNames) {
    ASSERT_NE(gameWindow(), nullptr);
    testing::internal::CaptureStdout();
    // A zero-sized image cannot be attached: the framebuffer is incomplete.
    const RenderTarget target(0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Framebuffer incomplete\n");
    // Being incomplete is reported, not thrown: the constructor returns with all three names made
    // and the default framebuffer bound.
    EXPECT_NE(target.framebuffer, 0u);
    EXPECT_NE(target.colorTexture, 0u);
    EXPECT_NE(target.depthStencil, 0u);
    EXPECT_EQ(integerState(GL_FRAMEBUFFER_BINDING), 0);
}

// Gives each test its own quad. The two owners start empty and are filled in SetUp, once a context
// is there.
class ScreenQuad : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gameWindow(), nullptr);
        makeScreenQuad(vao, vbo);
    }
    // Runs before the members are destroyed, so the vertex array is no longer bound when its owner
    // deletes it.
    void TearDown() override { glBindVertexArray(0); }

    // Clears the bound framebuffer to black, then draws the quad in solid yellow with the game's
    // run-wide state (back faces culled, depth test on).
    void drawYellow() {
        const ShaderProgram solid(fixturePath("render/solid.vert").c_str(),
                                  fixturePath("render/solid.frag").c_str());
        solid.use();
        solid.setVec3("colour", 1.0f, 1.0f, 0.0f);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // Depth is cleared too, since depth left by an earlier draw could reject the quad's
        // pixels. Black makes an uncovered pixel count as wrong.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // The GL keeps a deleted program alive while it is current, so it is released before solid
        // goes out of scope.
        glUseProgram(0);
    }

    // Reads the bound framebuffer, three bytes a pixel, and counts the misses so that a bad
    // picture gives one failure instead of up to 480,000.
    static void expectAllYellow(int width, int height) {
        const std::vector<unsigned char> pixels = readFramebuffer(width, height).rgb;
        size_t wrong = 0;
        for (size_t i = 0; i < pixels.size(); i += 3) {
            wrong += !(pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 0);
        }
        EXPECT_EQ(wrong, 0u) << "pixels the quad left uncovered";
    }

    VertexArrayName vao;
    BufferName vbo;
};

TEST_F(ScreenQuad, UploadsTheTableWithItsLayoutAndStaysBound) {
    EXPECT_EQ(integerState(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(vao));
    EXPECT_EQ(integerState(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(vbo));

    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    // Six vertices of four floats are 6 * 4 * 4 = 96 bytes. A fatal check, because reading 96
    // bytes from a smaller buffer is a GL error.
    ASSERT_EQ(size, 96);
    float stored[24] = {};
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(stored), stored);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(stored[i], kScreenQuadVertices[i]) << i;
    }

    struct Attribute {
        GLuint location;
        GLint offset;
    };
    // Two floats at byte 0 and two at byte 8 of each 16-byte vertex: the second vertex has its
    // pairs at bytes 16 and 24.
    for (const Attribute a : {Attribute{0, 0}, Attribute{1, 8}}) {
        SCOPED_TRACE(a.location);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), 2);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 16);
        EXPECT_EQ(vertexAttribute(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING),
                  static_cast<GLint>(vbo));
        EXPECT_EQ(vertexAttributeOffset(a.location), static_cast<std::uintptr_t>(a.offset));
    }
    EXPECT_EQ(vertexAttribute(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
}

// With back faces culled, the quad covers every pixel of the window, and of an 800 x 600 render
// target drawn through the window's viewport.
TEST_F(ScreenQuad, CoversEveryPixelOfTheWindowAndOfARenderTarget) {
    // Without culling, triangles wound the wrong way would still be drawn, and the coverage check
    // could not tell.
    ASSERT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE) << "the game culls back faces for the whole run";
    const RenderTarget target(800, 600);
    for (const GLuint framebuffer : {0u, static_cast<GLuint>(target.framebuffer)}) {
        SCOPED_TRACE(framebuffer == 0 ? "window" : "render target");
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        drawYellow();
        expectAllYellow(800, 600);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
