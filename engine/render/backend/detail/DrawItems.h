#pragma once
// What one camera draws, as plain data: the renderer walks the scene and fills
// these; a backend (GL or null) consumes them. Nothing here touches GL, and
// nothing in a backend looks at scene objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace engine::backend {

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;  // held for the pass, so a mesh dropped meanwhile stays valid
    std::uint32_t indexStart = 0;      // the sub-mesh's range of mesh->indices
    std::uint32_t indexCount = 0;
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};  // inverse transpose of the model's 3 x 3 part
    glm::vec4 color{1.0f};
    std::shared_ptr<const Image> texture;  // null: the colour alone
    bool lit = true;
    float specular = 0.0f;
    bool castShadows = true;     // drawn into the sun's shadow map
    bool receiveShadows = true;  // darkened by shadows and contact darkening
    bool cullBackFaces = true;  // closed meshes; open ones are seen from both sides
    bool mirrored = false;      // the model matrix flips handedness, so front faces wind clockwise
    float viewDepth = 0.0f;     // distance in front of the camera, for ordering
};

// Light colours below are linear; material colours (MeshDraw::color) stay sRGB as written.
struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};  // times intensity
    float range = 1.0f;
};

// Where something rests on a surface: its footprint (world x, z) and the height
// of its underside. Receivers near it darken, more the closer they are.
struct Contact {
    // The footprint: a rectangle on the surface, turned as the body stands (a chair at 50 degrees
    // darkens under itself, not under its axis-aligned bounds).
    glm::vec2 centre{0.0f};
    glm::vec2 halfSize{0.0f};  // along `axis` and across it
    glm::vec2 axis{1.0f, 0.0f};  // unit, in world x and z
    float bottom = 0.0f;
    float reach = 0.1f;  // how far the darkening spreads from the footprint
    // The surface it rests on (nothing darkens the air past a table's edge).
    glm::vec2 areaMin{0.0f};
    glm::vec2 areaMax{0.0f};
};

// The sun's shadow map: an orthographic view along the light over the scene's bounds.
struct Shadow {
    bool enabled = false;
    glm::mat4 viewProjection{1.0f};  // world to the light's clip space
    float texelSize = 0.0f;  // world units one shadow-map texel covers
};

constexpr std::size_t kMaxPointLights = 4;
constexpr std::size_t kMaxContacts = 16;
constexpr int kShadowMapSize = 2048;  // texels a side

struct Lighting {
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};  // unit, world space
    glm::vec3 color{1.0f};
    glm::vec3 sky{0.0f};  // ambient from above
    glm::vec3 ground{0.0f};  // ambient from below
    float exposure = 1.0f;
    std::vector<PointLight> points;  // at most kMaxPointLights
    std::vector<Contact> contacts;  // at most kMaxContacts
    Shadow shadow;
};

struct CameraPass {
    int width = 0;  // pixels of the target drawn into
    int height = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    bool clearColor = true;  // false: clear depth only, keep the colour below
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool mainCamera = false;
    // Today's plain look: one Lambert light, flat ambient (sky), no shadows (for comparisons).
    bool basic = false;
    glm::vec3 cameraPosition{0.0f};
    Lighting lighting;
    std::vector<MeshDraw> opaque;  // nearest first
    std::vector<MeshDraw> transparent;  // farthest first, drawn after the opaque ones, blended
};

}  // namespace engine::backend
