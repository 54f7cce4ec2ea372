// Merging a subtree's meshes into its root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../GameWorld.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/decor/MeshCombiner.h"

namespace roomy_test {
namespace {

using nlohmann::json;

// Root with a cube; Chair (cube, moved and scaled) holding Cushion (quad, turned);
// Group without a mesh holding Lamp (sphere); Stored (cylinder) inactive.
json CombinerScene(const json& rootPlacement, bool withRenderer = true) {
    // Turns a placement into a complete object by adding name, mesh components and children to a
    // copy of it. Keys such as "active" in the placement pass through, which is how Stored starts
    // inactive.
    const auto meshObject = [](const char* name, const char* mesh, json placement, json children = json::array()) {
        json o = placement;
        o["name"] = name;
        o["components"] = json::array({{{"type", "MeshFilter"}, {"mesh", mesh}}, {{"type", "MeshRenderer"}}});
        o["children"] = children;
        return o;
    };
    json root = rootPlacement;
    root["name"] = "Root";
    // The combiner's material is red and the renderer's below is blue, so the colour after
    // combining tells which one is in use.
    root["components"] = json::array({{{"type", "MeshFilter"}, {"mesh", "cube"}},
                                      {{"type", "MeshCombiner"}, {"material", {{"color", {1, 0, 0, 1}}}}}});
    // Leaving the renderer out gives the scene in which Combine has to fail.
    if (withRenderer) {
        root["components"].push_back(
            {{"type", "MeshRenderer"}, {"materials", json::array({{{"color", {0, 0, 1, 1}}}})}});
    }
    root["children"] = json::array(
        {meshObject("Chair", "cube", {{"position", {2, 0, 0}}, {"scale", {2, 2, 2}}},
                    json::array({meshObject("Cushion", "quad", {{"position", {0, 1, 0}}, {"rotation", {0, 90, 0}}})})),
         {{"name", "Group"},
          {"position", {0, -1, 0}},
          {"children", json::array({meshObject("Lamp", "sphere", {{"position", {0, 0, 3}}})})}},
         meshObject("Stored", "cylinder", {{"active", false}})});
    return {{"objects", json::array({root})}};
}

// Loads a combiner scene and collects vertices in world space, once from the separate sources and
// once from the root's merged mesh, so that the two can be compared point by point.
class MeshCombinerTest : public GameWorld {
protected:
    void Open(const json& scene) {
        Scenes({{"Workshop", scene.dump()}});
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(world->LoadScene("Workshop"));
        Frames(1);
    }
    engine::GameObject* Obj(const char* path) { return world->activeScene().FindByPath(path); }
    game::MeshCombiner& Combiner() { return *Obj("Root")->GetComponent<game::MeshCombiner>(); }
    // Every vertex the root shows, in world space, as drawn through the root's transform.
    std::vector<glm::vec3> ShownByRoot() {
        // Mesh vertices are local to their object, so they go through the root's transform to be
        // comparable with the sources.
        const engine::Transform& root = Obj("Root")->transform();
        std::vector<glm::vec3> out;
        for (const glm::vec3& v : Obj("Root")->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices) {
            out.push_back(root.TransformPoint(v));
        }
        return out;
    }
    // Every vertex of the active mesh filters, in world space, in hierarchy order.
    std::vector<glm::vec3> ShownBySources() {
        std::vector<glm::vec3> out;
        // The order must match the order of merging, because points are compared index by index.
        // Stored is left out since it is inactive and must not be merged.
        for (const char* path : {"Root", "Root/Chair", "Root/Chair/Cushion", "Root/Group/Lamp"}) {
            const engine::GameObject* o = Obj(path);
            for (const glm::vec3& v : o->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices) {
                out.push_back(o->transform().TransformPoint(v));
            }
        }
        return out;
    }
    // Compares by position in the list, not as sets. The size check comes first because the loop
    // reads b by a's indexes, and the tolerance absorbs the rounding of transforming into the
    // root's space and back.
    static void ExpectSamePoints(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_LT(glm::length(a[i] - b[i]), 1e-4f) << "vertex " << i;
        }
    }
};

// A name for the test and the transform keys the root object starts from.
struct PlacementCase {
    const char* name;
    json root;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class CombinePlacementTest : public MeshCombinerTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CombinePlacementTest, TheRootShowsAllTheGeometryWhereItStoodAndTheSourcesGoDark) {
    Open(CombinerScene(GetParam().root));
    // Taken before combining, because Combine replaces the root's mesh and the original cube could
    // not be read from it afterwards.
    const std::vector<glm::vec3> before = ShownBySources();
    const glm::vec3 rootAt = Obj("Root")->transform().position();
    const engine::Mesh cube = engine::Mesh::Cube(), quad = engine::Mesh::Quad(), sphere = engine::Mesh::Sphere();

    Combiner().Combine();

    const engine::Mesh& merged = *Obj("Root")->GetComponent<engine::MeshFilter>()->sharedMesh();
    // Two cubes, those of Root and Chair, plus Cushion's quad and Lamp's sphere. The inactive
    // cylinder would make the counts too high.
    EXPECT_EQ(merged.vertexCount(), 2 * cube.vertexCount() + quad.vertexCount() + sphere.vertexCount());
    EXPECT_EQ(merged.indices.size(), 2 * cube.indices.size() + quad.indices.size() + sphere.indices.size());
    EXPECT_EQ(merged.subMeshCount(), 1u);
    ExpectSamePoints(ShownByRoot(), before);

    EXPECT_TRUE(Obj("Root")->activeSelf());
    EXPECT_TRUE(Obj("Root")->activeInHierarchy());
    // Merging must not move the root; the geometry has to be brought into its space instead.
    EXPECT_TRUE(glm::length(Obj("Root")->transform().position() - rootAt) < 1e-5f);
    for (const char* path : {"Root/Chair", "Root/Chair/Cushion", "Root/Group/Lamp", "Root/Stored"}) {
        EXPECT_FALSE(Obj(path)->activeSelf()) << path;
    }
    EXPECT_TRUE(Obj("Root/Group")->activeSelf());  // it had no mesh
    const auto* renderer = Obj("Root")->GetComponent<engine::MeshRenderer>();
    // Red is the combiner's material, so it has replaced the renderer's blue one.
    EXPECT_EQ(renderer->MaterialFor(0).color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Errors(), 0u);
}

// No root stands at the origin, which exposes vertices left in world space. With the root at (5,
// 0, -2) Chair stands at (7, 0, -2); stored like that in the root's mesh it would be drawn at (12,
// 0, -4). The last case adds a scale that differs per axis.
INSTANTIATE_TEST_SUITE_P(
    Roots, CombinePlacementTest,
    ::testing::Values(PlacementCase{"Moved", {{"position", {5, 0, -2}}}},
                      PlacementCase{"Turned", {{"position", {5, 0, -2}}, {"rotation", {0, 45, 0}}}},
                      PlacementCase{"TurnedAndScaled",
                                    {{"position", {-1, 2, 3}}, {"rotation", {30, -60, 10}}, {"scale", {2, 1, 0.5}}}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// The first call deactivates the sources, so the second finds only the root's merged mesh. Merging
// the children twice would change the vertex count, and applying the root's transform twice would
// shift the points.
TEST_F(MeshCombinerTest, ASecondCombineMergesOnlyTheRootsOwnMeshAgain) {
    Open(CombinerScene({{"position", {5, 0, 0}}, {"rotation", {0, 30, 0}}}));
    Combiner().Combine();
    const std::vector<glm::vec3> once = ShownByRoot();
    Combiner().Combine();
    ExpectSamePoints(ShownByRoot(), once);
}

TEST_F(MeshCombinerTest, ARootWithoutARendererChangesNothing) {
    Open(CombinerScene({{"position", {5, 0, 0}}}, false));
    // The failure must come before anything is changed: the sources stay active and the root keeps
    // its plain cube.
    EXPECT_FALSE(engine::CallMethod(Combiner(), "Combine"));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(Obj("Root/Chair")->activeSelf());
    EXPECT_TRUE(Obj("Root/Group/Lamp")->activeSelf());
    EXPECT_EQ(Obj("Root")->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(),
              engine::Mesh::Cube().vertexCount());
}

}  // namespace
}  // namespace roomy_test
