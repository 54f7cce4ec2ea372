#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<Light*>& Live() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light::Lighting Light::lighting() const {
    return {-transform().forward(), glm::vec3(color) * intensity, glm::vec3(ambientColor)};
}

Light::Lighting Light::Defaults() {
    // Above the viewer's shoulder: a room seen from its open side reads at once.
    return {glm::normalize(glm::vec3(0.35f, 0.85f, 0.5f)), glm::vec3(0.85f, 0.83f, 0.8f),
            glm::vec3(0.34f, 0.37f, 0.44f)};
}

Light::Lighting Light::Current() {
    for (Light* light : Live()) {
        if (light->isActiveAndEnabled()) return light->lighting();
    }
    return Defaults();
}

const std::vector<Light*>& Light::live() { return Live(); }

void Light::OnEnable() { Live().push_back(this); }

void Light::OnDisable() {
    auto& all = Live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ROOMY_REFLECT(Light, "Light", t) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("ambientColor", &Light::ambientColor);
}

}  // namespace engine
