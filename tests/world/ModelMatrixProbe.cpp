/*
 * Captures model matrices on the GPU with transform feedback. The constructor relinks the program
 * so that its four matrix columns become captured outputs; record() then wraps a caller's draw in
 * feedback and two primitive queries, reads the buffer back and rebuilds one matrix per triangle.
 * recordWith() adds only the temporary swap of a model slot around record().
 */
#include "ModelMatrixProbe.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

#include "support/Paths.h"

namespace {

// Room for 512 triangles of 3 vertices with 16 floats each: 98304 bytes.
constexpr int kCapacity = 512;  // triangles; more than any probed actor draws
constexpr int kFloatsPerVertex = 16;
constexpr int kVerticesPerTriangle = 3;

// Listed in column order, because the interleaved floats are read back as one column-major matrix.
const char* const kColumns[] = {"modelColumn0", "modelColumn1", "modelColumn2", "modelColumn3"};

GLuint linkedWithFeedback(GLuint program) {
    // Feedback varyings take effect only at the next link, so this call has to come before
    // glLinkProgram.
    glTransformFeedbackVaryings(program, 4, kColumns, GL_INTERLEAVED_ATTRIBS);
    // The shaders stay attached after construction, so the program can be linked again.
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    return program;
}

}  // namespace

ModelMatrixProbe::ModelMatrixProbe()
    : program(fixturePath("world/model_probe.vert").c_str(), fixturePath("world/model_probe.frag").c_str()),
      triangle(fixturePath("world/triangle.obj")) {
    linkedWithFeedback(program.id);
    EXPECT_EQ(triangle.meshes.size(), 1u);
}

std::vector<glm::mat4> ModelMatrixProbe::record(const std::function<void()>& draw) {
    // Drains errors raised earlier, so that the check after the draw reports only what happened in
    // here.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER,
                 kCapacity * kVerticesPerTriangle * kFloatsPerVertex * sizeof(float), nullptr,
                 GL_STREAM_READ);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer);
    GLuint queries[2] = {0, 0};
    glGenQueries(2, queries);

    program.use();
    glEnable(GL_RASTERIZER_DISCARD);
    // The generated count includes triangles that no longer fit in the buffer, while the written
    // count leaves them out; a difference between the two reveals an overflow.
    glBeginQuery(GL_PRIMITIVES_GENERATED, queries[0]);
    glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, queries[1]);
    glBeginTransformFeedback(GL_TRIANGLES);
    draw();
    glEndTransformFeedback();
    glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    glDisable(GL_RASTERIZER_DISCARD);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    GLuint generated = 0;
    GLuint written = 0;
    glGetQueryObjectuiv(queries[0], GL_QUERY_RESULT, &generated);
    glGetQueryObjectuiv(queries[1], GL_QUERY_RESULT, &written);
    EXPECT_EQ(generated, written) << "more triangles drawn than the probe can hold";

    std::vector<float> floats(static_cast<size_t>(written) * kVerticesPerTriangle * kFloatsPerVertex);
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, floats.size() * sizeof(float), floats.data());
    glDeleteQueries(2, queries);
    glDeleteBuffers(1, &buffer);

    // The three vertices of a triangle carry the same uniform; the first one stands for it.
    std::vector<glm::mat4> matrices(written);
    for (GLuint i = 0; i < written; ++i) {
        // One triangle takes 48 floats, so triangle 2 is read from index 96.
        matrices[i] =
            glm::make_mat4(&floats[static_cast<size_t>(i) * kVerticesPerTriangle * kFloatsPerVertex]);
    }
    return matrices;
}

std::vector<glm::mat4> ModelMatrixProbe::recordWith(Model*& slot, const std::function<void()>& draw) {
    Model* const original = slot;
    slot = &triangle;
    std::vector<glm::mat4> matrices = record(draw);
    slot = original;
    return matrices;
}
