/*
 * Decides whether two frames' draw data are equal, field by field and in list order, so that
 * moving a draw, light or quad to another place in its list counts as a difference. The Same
 * overloads nest: passes compare their lighting and draws, and lighting compares its points and
 * contacts. Meshes are compared by identity only, so SamePasses cannot see a mesh edited in place;
 * MeshRevisions supplies the numbers that reveal it.
 */
#include "engine/render/detail/FrameCompare.h"

#include <algorithm>

namespace engine {
namespace {

// Floating-point fields are compared exactly, with no tolerance, so the smallest change in a
// matrix makes two draws differ.
bool Same(const backend::MeshDraw& a, const backend::MeshDraw& b) {
    return a.mesh == b.mesh && a.indexStart == b.indexStart && a.indexCount == b.indexCount && a.model == b.model &&
           a.color == b.color && a.texture == b.texture && a.lit == b.lit && a.specular == b.specular &&
           a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows &&
           a.cullBackFaces == b.cullBackFaces && a.mirrored == b.mirrored;
}

bool Same(const backend::PointLight& a, const backend::PointLight& b) {
    return a.position == b.position && a.color == b.color && a.range == b.range;
}

bool Same(const backend::Contact& a, const backend::Contact& b) {
    return a.centre == b.centre && a.halfSize == b.halfSize && a.axis == b.axis && a.bottom == b.bottom &&
           a.reach == b.reach && a.areaMin == b.areaMin && a.areaMax == b.areaMax;
}

bool Same(const backend::Lighting& a, const backend::Lighting& b) {
    // Same is an overloaded name and cannot be passed to an algorithm directly; this generic
    // lambda picks the overload for both points and contacts.
    const auto same = [](const auto& x, const auto& y) { return Same(x, y); };
    return a.toLight == b.toLight && a.color == b.color && a.sky == b.sky && a.ground == b.ground &&
           a.exposure == b.exposure && std::ranges::equal(a.points, b.points, same) &&
           std::ranges::equal(a.contacts, b.contacts, same) && a.shadow.enabled == b.shadow.enabled &&
           a.shadow.viewProjection == b.shadow.viewProjection && a.shadow.texelSize == b.shadow.texelSize;
}

bool Same(const backend::CameraPass& a, const backend::CameraPass& b) {
    const auto same = [](const backend::MeshDraw& x, const backend::MeshDraw& y) { return Same(x, y); };
    return a.width == b.width && a.height == b.height && a.view == b.view && a.projection == b.projection &&
           a.clearColor == b.clearColor && a.backgroundColor == b.backgroundColor && a.mainCamera == b.mainCamera &&
           a.basic == b.basic && a.cameraPosition == b.cameraPosition && Same(a.lighting, b.lighting) &&
           std::ranges::equal(a.opaque, b.opaque, same) && std::ranges::equal(a.transparent, b.transparent, same);
}

bool Same(const UiQuad& a, const UiQuad& b) {
    return a.min == b.min && a.max == b.max && a.color == b.color && a.image == b.image && a.uvMin == b.uvMin &&
           a.uvMax == b.uvMax;
}

}  // namespace

std::vector<std::uint64_t> MeshRevisions(const std::vector<backend::CameraPass>& passes) {
    std::vector<std::uint64_t> revisions;
    for (const backend::CameraPass& pass : passes) {
        // Opaque draws come before transparent ones, pass by pass. With 2 opaque and 1 transparent
        // draws in the first pass, the second pass starts at entry 3. Pass boundaries are not
        // recorded, so two lists line up only when their passes match.
        for (const auto* draws : {&pass.opaque, &pass.transparent}) {
            for (const backend::MeshDraw& draw : *draws) revisions.push_back(draw.mesh ? draw.mesh->revision() : 0);
        }
    }
    return revisions;
}

bool SamePasses(const std::vector<backend::CameraPass>& a, const std::vector<backend::CameraPass>& b) {
    return std::ranges::equal(a, b,
                              [](const backend::CameraPass& x, const backend::CameraPass& y) { return Same(x, y); });
}

// Lists of different lengths are unequal, and two empty lists are equal.
bool SameUi(const std::vector<UiQuad>& a, const std::vector<UiQuad>& b) {
    return std::ranges::equal(a, b, [](const UiQuad& x, const UiQuad& y) { return Same(x, y); });
}

}  // namespace engine
