#pragma once
// Light: a directional light (the sun), shining along its object's forward
// (-Z), or a point light (a lamp) at its object's position, fading out to
// nothing at `range`.
//
// The first enabled directional light is the scene's sun; it also holds the
// scene's ambient light and exposure. Ambient is a hemisphere: `skyColor`
// reaches surfaces facing up, `groundColor` surfaces facing down, a mix the
// ones in between. A light that names neither takes both from `ambientColor`
// (a brighter sky and a darker ground around it), so older scenes keep their
// look. A scene without a sun gets a soft white light from above and in front
// and a cool ambient (Light::Defaults). Up to four point lights shade a frame.
//
// Scene files: {"type": "Light", "lightType": "Point", "range": 4, ...};
// "lightType" is "Directional" (the default) or "Point". Colours are sRGB.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType lightType = LightType::Directional;
    glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};  // alpha unused
    float intensity = 1.0f;
    float range = 5.0f;    // point lights: no light past this distance
    bool shadows = false;  // the sun: casts shadows from MeshRenderers with castShadows
    glm::vec4 ambientColor{0.34f, 0.37f, 0.44f, 1.0f};
    // Alpha 0: not given, follow ambientColor.
    glm::vec4 skyColor{0.0f};
    glm::vec4 groundColor{0.0f};
    float exposure = 1.0f;  // scales lit surfaces before the tone curve

    // The sun and ambient as shading uses them: the direction towards the
    // light (unit), its colour times intensity, and the hemisphere's colours,
    // all linear.
    struct Lighting {
        glm::vec3 toLight;
        glm::vec3 color;
        glm::vec3 sky;
        glm::vec3 ground;
        float exposure = 1.0f;
        bool shadows = false;
    };
    struct PointLight {
        glm::vec3 position;
        glm::vec3 color;  // linear, times intensity
        float range;
    };
    Lighting lighting() const;
    // The first directional light on an active object that is enabled, or the defaults.
    static Lighting Current();
    static Lighting Defaults();
    // Every enabled point light with a positive range, in the order they were enabled.
    static std::vector<PointLight> Points();

    static const std::vector<Light*>& live();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
