/*
 * Keeps a list of the enabled lights and turns their settings into the linear values that shading
 * uses. OnEnable and OnDisable maintain the list; Current takes the first active directional light
 * from it, or Defaults, while Points collects the active point lights. Colours are stored as sRGB
 * and converted before being multiplied by intensity, because scaling is only proportional to
 * light in linear space.
 */
#include "engine/render/detail/Light.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/ColorSpace.h"

namespace engine {

// Written by name, so scene files read "Point" rather than a number.
template <>
struct FieldCodec<LightType> {
    static void Read(LightType& out, const json& value, LoadContext& context) {
        if (value == "Directional") {
            out = LightType::Directional;
        } else if (value == "Point") {
            out = LightType::Point;
        } else {
            // `out` is not assigned here, so an unknown name does not pick a type by itself.
            context.Fail("expected \"Directional\" or \"Point\", not " + value.dump());
        }
    }
    static json Write(const LightType& in) { return in == LightType::Point ? "Point" : "Directional"; }
};

namespace {

// The pointers do not own their lights: each must leave through OnDisable before it is destroyed,
// or Current and Points would follow a dangling pointer.
std::vector<Light*>& Live() {
    static std::vector<Light*> lights;
    return lights;
}

// Older scenes give one flat ambient: light from above a little stronger, bounce from the floor weaker.
constexpr float kDerivedSky = 1.15f;
constexpr float kDerivedGround = 0.8f;

}  // namespace

Light::Lighting Light::lighting() const {
    const glm::vec3 ambient = SrgbToLinear(glm::vec3(ambientColor));
    Lighting l;
    // The light shines along forward; shading wants the way back to it.
    l.toLight = -transform().forward();
    l.color = SrgbToLinear(glm::vec3(color)) * intensity;
    // Alpha serves as a switch: at 0 the colour counts as unset and the flat ambient stands in. A
    // linear ambient of 0.1 then gives a sky of 0.115 and a ground of 0.08.
    l.sky = skyColor.a > 0.0f ? SrgbToLinear(glm::vec3(skyColor)) : ambient * kDerivedSky;
    l.ground = groundColor.a > 0.0f ? SrgbToLinear(glm::vec3(groundColor)) : ambient * kDerivedGround;
    l.exposure = exposure;
    l.shadows = shadows;
    return l;
}

Light::Lighting Light::Defaults() {
    // Above the viewer's shoulder: a room seen from its open side reads at once.
    const glm::vec3 ambient = SrgbToLinear(glm::vec3(0.34f, 0.37f, 0.44f));
    Lighting l;
    l.toLight = glm::normalize(glm::vec3(0.35f, 0.85f, 0.5f));
    l.color = SrgbToLinear(glm::vec3(0.85f, 0.83f, 0.8f));
    l.sky = ambient * kDerivedSky;
    l.ground = ambient * kDerivedGround;
    return l;
}

Light::Lighting Light::Current() {
    // List order is the order of enabling, so a light switched off and on again goes behind the
    // others.
    for (Light* light : Live()) {
        if (light->lightType == LightType::Directional && light->isActiveAndEnabled()) return light->lighting();
    }
    return Defaults();
}

std::vector<Light::PointLight> Light::Points() {
    std::vector<PointLight> points;
    for (Light* light : Live()) {
        if (light->lightType != LightType::Point || !light->isActiveAndEnabled() || light->range <= 0.0f) continue;
        points.push_back(
            {light->transform().position(), SrgbToLinear(glm::vec3(light->color)) * light->intensity, light->range});
    }
    return points;
}

const std::vector<Light*>& Light::live() { return Live(); }

void Light::OnEnable() { Live().push_back(this); }

void Light::OnDisable() {
    auto& all = Live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ROOMY_REFLECT(Light, "Light", t) {
    t.Field("lightType", &Light::lightType);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("shadows", &Light::shadows);
    t.Field("ambientColor", &Light::ambientColor);
    t.Field("skyColor", &Light::skyColor);
    t.Field("groundColor", &Light::groundColor);
    t.Field("exposure", &Light::exposure);
}

}  // namespace engine
