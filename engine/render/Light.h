#pragma once
// Light: the scene's directional light, shining along its object's forward
// (-Z), and the ambient light that reaches every surface. The first enabled
// light is used; a scene without one gets a soft white light from above and in
// front and a cool ambient (Light::Defaults).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};  // alpha unused
    float intensity = 1.0f;
    glm::vec4 ambientColor{0.34f, 0.37f, 0.44f, 1.0f};

    // What shading uses: the direction towards the light (unit), its colour
    // times intensity, and the ambient colour.
    struct Lighting {
        glm::vec3 toLight;
        glm::vec3 color;
        glm::vec3 ambient;
    };
    Lighting lighting() const;
    // The first light on an active object that is enabled, or the defaults.
    static Lighting Current();
    static Lighting Defaults();

    static const std::vector<Light*>& live();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
