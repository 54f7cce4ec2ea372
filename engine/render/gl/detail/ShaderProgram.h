#pragma once
// A linked GL program from a vertex and a fragment body (the version header is
// put in front). Needs a current context for its whole life.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine::gl {

class ShaderProgram {
public:
    // Throws std::runtime_error with the driver's log when a stage does not compile or link.
    ShaderProgram(const char* vertexBody, const char* fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 for a uniform the program does not have (setting it then does nothing).
    int Uniform(const char* name) const;

    static void Set(int location, int value);
    static void Set(int location, float value);
    static void Set(int location, glm::vec2 value);
    static void Set(int location, glm::vec3 value);
    static void Set(int location, glm::vec4 value);
    static void Set(int location, const glm::mat3& value);
    static void Set(int location, const glm::mat4& value);

    std::uint32_t id() const { return program_; }

private:
    std::uint32_t program_ = 0;
};

}  // namespace engine::gl
