/*
 * Compiles a vertex and a fragment body, links them into one program and owns the result. A
 * compile or link failure throws with the driver's log, after freeing what was made so far.
 * Uniform looks up a location and the static Set overloads write to whichever program is in use,
 * so Use must come first.
 */
#include "engine/render/gl/detail/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/detail/ShaderSources.h"

namespace engine::gl {
namespace {

// The reported length counts the closing null and may be 0, so the buffer holds at least one
// character; returning through c_str cuts the text at the first null.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of all else, so the header goes first and the bodies, with any
    // #define lines, follow. The null length array means both strings end at their null.
    const char* parts[] = {shaders::kVersionHeader, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexBody, const char* fragmentBody) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    // The vertex shader is a bare GL name with no owner, so a failing fragment shader would leak
    // it.
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here; the driver frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log is copied first, since deleting the program discards it.
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader program does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a uniform that the program lacks or the compiler dropped. OpenGL ignores writes to
// -1, so callers can set uniforms that a variant leaves out.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void ShaderProgram::Set(int location, int value) { glUniform1i(location, value); }
void ShaderProgram::Set(int location, float value) { glUniform1f(location, value); }
void ShaderProgram::Set(int location, glm::vec2 value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, glm::vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, glm::vec4 value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const glm::mat3& value) {
    // GL_FALSE means no transposing, because glm already stores matrices by column as OpenGL
    // expects.
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(int location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::gl
