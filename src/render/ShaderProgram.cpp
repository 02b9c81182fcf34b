#include "render/ShaderProgram.h"

#include <glad/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "report/Report.h"

namespace {

// Ends a compile or link report, after the info log.
constexpr const char* kReportSeparator = "\n -- --------------------------------------------------- -- ";

unsigned int compileShader(GLenum stage, const std::string& source) {
    const unsigned int shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexPath, const char* fragmentPath) {
    std::string vertexSource;
    std::string fragmentSource;
    std::ifstream vertexFile;
    std::ifstream fragmentFile;
    // Opening or closing a file that fails throws; copying through rdbuf() leaves the file
    // streams' state alone, so an empty file is no read failure.
    vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    try {
        vertexFile.open(vertexPath);
        fragmentFile.open(fragmentPath);
        std::stringstream vertexStream;
        std::stringstream fragmentStream;
        vertexStream << vertexFile.rdbuf();
        fragmentStream << fragmentFile.rdbuf();
        vertexFile.close();
        fragmentFile.close();
        // Neither source is taken over unless both files were read.
        vertexSource = vertexStream.str();
        fragmentSource = fragmentStream.str();
    } catch (const std::ifstream::failure& e) {
        report(stdout, "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: %s", e.what());
    }

    // Every step runs even after a failure: the program is used whether or not it linked.
    const unsigned int vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
    checkErrors(vertex, "VERTEX");
    const unsigned int fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    checkErrors(fragment, "FRAGMENT");

    id = ProgramName::make();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    checkErrors(id, "PROGRAM");

    // Still attached: the program keeps them until it is deleted itself.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

void ShaderProgram::use() const { glUseProgram(id); }

// Each upload looks its location up afresh; a name the program lacks gives -1, which the GL ignores.

void ShaderProgram::setInt(const char* name, int value) const {
    glUniform1i(glGetUniformLocation(id, name), value);
}

void ShaderProgram::setFloat(const char* name, float value) const {
    glUniform1f(glGetUniformLocation(id, name), value);
}

void ShaderProgram::setVec3(const char* name, float x, float y, float z) const {
    glUniform3f(glGetUniformLocation(id, name), x, y, z);
}

void ShaderProgram::setVec3(const char* name, const glm::vec3& value) const {
    glUniform3fv(glGetUniformLocation(id, name), 1, glm::value_ptr(value));
}

void ShaderProgram::setMat4(const char* name, const glm::mat4& value) const {
    // GLM stores column by column, as the GL expects without transposing.
    glUniformMatrix4fv(glGetUniformLocation(id, name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::setIntArray(const char* name, int count, const int* values) const {
    glUniform1iv(glGetUniformLocation(id, name), count, values);
}

void ShaderProgram::setVec2Array(const char* name, int count, const glm::vec2* values) const {
    glUniform2fv(glGetUniformLocation(id, name), count, glm::value_ptr(values[0]));
}

void ShaderProgram::checkErrors(unsigned int object, const char* type) const {
    int success = 0;
    char infoLog[kInfoLogSize] = "";
    if (std::strcmp(type, "PROGRAM") == 0) {
        glGetProgramiv(object, GL_LINK_STATUS, &success);
        if (!success) {
            glGetProgramInfoLog(object, kInfoLogSize, nullptr, infoLog);
            report(stdout, "ERROR::PROGRAM_LINKING_ERROR of type: %s\n%s%s", type, infoLog, kReportSeparator);
        }
    } else {
        glGetShaderiv(object, GL_COMPILE_STATUS, &success);
        if (!success) {
            glGetShaderInfoLog(object, kInfoLogSize, nullptr, infoLog);
            report(stdout, "ERROR::SHADER_COMPILATION_ERROR of type: %s\n%s%s", type, infoLog,
                   kReportSeparator);
        }
    }
}
