/*
 * Draws a list of screen-space quads in list order, later ones blended over earlier ones. Each
 * Draw rebuilds the vertices on the CPU and uploads them afresh, while the index buffer depends
 * only on how many quads fit and is rewritten just when ReserveQuads has to grow it. Neighbouring
 * quads with the same texture share one draw call, so the order of the list decides how many calls
 * are made.
 */
#include "engine/render/gl/detail/UiPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/gl/detail/ShaderSources.h"

namespace engine::gl {
namespace {

constexpr int kFloatsPerVertex = 8;  // position 2, uv 2, colour 4
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

}  // namespace

UiPass::UiPass() : program_(shaders::kUiVertex, shaders::kUiFragment) {
    screenSizeLocation_ = program_.Uniform("uScreenSize");
    textureLocation_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    // Each glVertexAttribPointer below records the buffer bound here into the vertex array, so
    // this bind has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void UiPass::ReserveQuads(std::size_t count) {
    if (count <= quadCapacity_) return;
    // At least doubling keeps rebuilds rare when the count creeps up: from a capacity of 64, 65
    // quads grow it to 128, while 200 grow it to exactly 200.
    quadCapacity_ = std::max<std::size_t>(count, quadCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from b to b + 2; quad 1 gives 4, 5, 6 and 4, 6, 7. This
        // relies on Draw writing four corners per quad, in order around its edge.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindVertexArray(vao_);  // the element buffer binding belongs to the vertex array
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void UiPass::Draw(const std::vector<UiQuad>& quads, int screenWidth, int screenHeight, TextureCache& textures) {
    if (quads.empty() || screenWidth <= 0 || screenHeight <= 0) return;
    ReserveQuads(quads.size());

    vertices_.clear();
    vertices_.reserve(quads.size() * 4 * kFloatsPerVertex);
    for (const UiQuad& q : quads) {
        // Image v = 0 is the top row, and the quad's min corner is its bottom left.
        const float corners[4][4] = {
            {q.min.x, q.min.y, q.uvMin.x, q.uvMax.y},
            {q.max.x, q.min.y, q.uvMax.x, q.uvMax.y},
            {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y},
            {q.min.x, q.max.y, q.uvMin.x, q.uvMin.y},
        };
        for (const auto& c : corners) {
            vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }

    glViewport(0, 0, screenWidth, screenHeight);
    // Without a depth test, list order alone decides what covers what. Both this and culling stay
    // off after Draw returns.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha for colour; alpha itself composes as "over", so captures with alpha stay right.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    ShaderProgram::Set(screenSizeLocation_, glm::vec2(screenWidth, screenHeight));
    ShaderProgram::Set(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so it is bound again for the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);

    // Runs of quads sharing a texture go in one call; the order between runs is kept.
    std::size_t runStart = 0;
    GLuint runTexture = textures.Get(quads[0].image);
    // The loop goes one step past the end to flush the last run. For textures A, A, B: i = 2 draws
    // 12 indices from offset 0, and i = 3 draws 6 from byte 48.
    for (std::size_t i = 1; i <= quads.size(); ++i) {
        const GLuint texture = i < quads.size() ? textures.Get(quads[i].image) : 0;
        if (i < quads.size() && texture == runTexture) continue;
        // Bound only now because the Get above may upload a new image, which changes the binding.
        glBindTexture(GL_TEXTURE_2D, runTexture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((i - runStart) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(runStart * 6 * sizeof(std::uint32_t)));
        runStart = i;
        runTexture = texture;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::gl
