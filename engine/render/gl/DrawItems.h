#pragma once
// What one camera draws, as plain data: the renderer walks the scene and fills
// these; a backend (GL or null) consumes them. Nothing here touches GL, and
// nothing in a backend looks at scene objects.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;  // held for the pass, so a mesh dropped meanwhile stays valid
    std::uint32_t indexStart = 0;      // the sub-mesh's range of mesh->indices
    std::uint32_t indexCount = 0;
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};  // inverse transpose of the model's 3 x 3 part
    glm::vec4 color{1.0f};
    std::shared_ptr<const Image> texture;  // null: the colour alone
    bool lit = true;
    bool cullBackFaces = true;  // closed meshes; open ones are seen from both sides
    bool mirrored = false;      // the model matrix flips handedness, so front faces wind clockwise
    float viewDepth = 0.0f;     // distance in front of the camera, for ordering
};

struct Lighting {
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};  // unit, world space
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.0f};
};

struct CameraPass {
    int width = 0;  // pixels of the target drawn into
    int height = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    bool clearColor = true;  // false: clear depth only, keep the colour below
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool mainCamera = false;
    Lighting lighting;
    std::vector<MeshDraw> opaque;       // nearest first
    std::vector<MeshDraw> transparent;  // farthest first, drawn after the opaque ones, blended
};

}  // namespace engine::gl
