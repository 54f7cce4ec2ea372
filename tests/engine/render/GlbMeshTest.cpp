#include "engine/render/detail/GlbMesh.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../core/TestWorld.h"
#include "GlbBuilder.h"
#include "StoolModel.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace roomy_test {
namespace {

using engine::Mesh;
using nlohmann::json;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The triangle's winding, as a normal: faces turned outward agree with their vertices' normals.
glm::vec3 WindingNormal(const Mesh& m, std::size_t t) {
    const glm::vec3 a = m.vertices[m.indices[t * 3]], b = m.vertices[m.indices[t * 3 + 1]],
                    c = m.vertices[m.indices[t * 3 + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST(GlbMesh, WholeModelStandsWhereItsNodesPlaceIt) {
    const Mesh m = engine::MeshFromGlb(Stool().Bytes(), "", "models/stool.glb");
    ASSERT_EQ(m.subMeshes.size(), 2u);
    ASSERT_EQ(m.materials.size(), 2u);
    ASSERT_EQ(m.vertices.size(), 7u);
    // Seat: under Stool (+10 x) and its own +1 y.
    ExpectNear(m.vertices[0], {10, 1, 0}, "seat corner");
    ExpectNear(m.vertices[2], {11, 1, -1}, "seat far corner");
    // Leg: mirrored in x, then Legs (+5 z), then Stool (+10 x).
    ExpectNear(m.vertices[4], {9, 0, 5}, "leg first");
    ExpectNear(m.vertices[5], {8, 0, 5}, "leg second");
    EXPECT_EQ(m.subMeshes[0].indexStart, 0u);
    EXPECT_EQ(m.subMeshes[0].indexCount, 6u);
    EXPECT_EQ(m.subMeshes[1].indexStart, 6u);
    EXPECT_EQ(m.subMeshes[1].indexCount, 3u);
    // Every face, the mirrored leg's too, winds the way its normals point; the leg's
    // normals, which the file leaves out, face the way its triangle winds in the file (+z).
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(glm::dot(WindingNormal(m, t), m.normals[m.indices[t * 3 + k]]), 0.99f) << "triangle " << t;
        }
    }
    ExpectNear(m.normals[4], {0, 0, 1}, "leg normal");
    // A two-sided material opens the mesh.
    EXPECT_FALSE(m.closed);
}

TEST(GlbMesh, MaterialsKeepTheFilesLook) {
    const Mesh m = engine::MeshFromGlb(Stool().Bytes(), "", "models/stool.glb");
    ASSERT_EQ(m.materials.size(), 2u);
    const engine::Material& wood = m.materials[0];
    EXPECT_NEAR(wood.color.r, 0.5f, 1e-3f);  // sRGB, as scene files write colours
    EXPECT_NEAR(wood.color.g, 1.0f, 1e-5f);
    EXPECT_EQ(wood.color.a, 1.0f) << "an opaque material ignores the factor's alpha";
    EXPECT_NEAR(wood.specular, 0.25f, 1e-5f);
    EXPECT_FALSE(wood.unlit);
    ASSERT_NE(wood.texture, nullptr);
    ASSERT_NE(wood.texture->image(), nullptr);
    EXPECT_EQ(wood.texture->width(), 2);
    EXPECT_EQ(wood.texture->image()->GetPixel(1, 1), (engine::Rgba{200, 100, 50, 255}));
    EXPECT_EQ(wood.texture->path(), "models/stool.glb#image0");

    const engine::Material& glass = m.materials[1];
    EXPECT_EQ(glass.color.a, 0.5f);
    EXPECT_TRUE(glass.unlit);
    EXPECT_EQ(glass.texture, nullptr);
}

TEST(GlbMesh, VertexColoursCarryColor0AndTheOcclusionMap) {
    const Mesh m = engine::MeshFromGlb(Stool().Bytes(), "", "models/stool.glb");
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    // Seat corners on the black texel are darkened by half (strength 0.5), on the white one not.
    EXPECT_NEAR(m.colors[0].r, 0.5f, 1e-3f);
    EXPECT_NEAR(m.colors[1].r, 1.0f, 1e-3f);
    EXPECT_NEAR(m.colors[3].g, 0.5f, 1e-3f);
    EXPECT_EQ(m.colors[0].a, 1.0f);
    // The leg's COLOR_0, unsigned bytes read as 0 to 1.
    EXPECT_EQ(m.colors[4], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.colors[6], glm::vec4(0, 0, 1, 1));
    // UVs count v from the bottom in meshes, from the top in glTF.
    EXPECT_EQ(m.uv[0], glm::vec2(0, 0));
    EXPECT_EQ(m.uv[2], glm::vec2(1, 1));
}

TEST(GlbMesh, ANodeComesInItsOwnCoordinatesWithWhatHangsBelowIt) {
    const Mesh legs = engine::MeshFromGlb(Stool().Bytes(), "Legs", "models/stool.glb");
    ASSERT_EQ(legs.subMeshes.size(), 1u);
    ASSERT_EQ(legs.vertices.size(), 3u);
    // Neither Stool's +10 x nor Legs' own +5 z; Leg's mirror stays.
    ExpectNear(legs.vertices[0], {-1, 0, 0}, "leg first");
    ExpectNear(legs.vertices[1], {-2, 0, 0}, "leg second");
    ASSERT_EQ(legs.materials.size(), 1u);
    EXPECT_TRUE(legs.materials[0].unlit);

    const Mesh seat = engine::MeshFromGlb(Stool().Bytes(), "Seat", "models/stool.glb");
    ExpectNear(seat.vertices[0], {0, 0, 0}, "seat corner");
    EXPECT_TRUE(seat.closed);
}

TEST(GlbMesh, AModelWithoutColoursOrOcclusionHasNoVertexColours) {
    GlbBuilder b;
    b.Add("meshes", {{"primitives", {{{"attributes", {{"POSITION", b.Vec3({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})}}}}}}});
    b.Add("nodes", {{"mesh", 0}});
    // No scene: the nodes nobody holds are the roots.
    const Mesh m = engine::MeshFromGlb(b.Bytes(), "", "models/tri.glb");
    EXPECT_TRUE(m.colors.empty());
    ASSERT_EQ(m.materials.size(), 1u);
    EXPECT_EQ(m.materials[0].color, glm::vec4(1.0f));
    EXPECT_TRUE(m.closed);
}

// Blender writes a mesh's loose edges as a line primitive beside its faces: the faces are drawn.
// Strips and fans become lists wound as their first triangle.
TEST(GlbMesh, LinesAreLeftOutStripsAndFansBecomeTriangles) {
    GlbBuilder b;
    const int square = b.Vec3({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    const int fan = b.Vec3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    b.Add("meshes", {{"primitives",
                      {{{"attributes", {{"POSITION", square}}}, {"mode", 1}},
                       {{"attributes", {{"POSITION", square}}}, {"mode", 5}},
                       {{"attributes", {{"POSITION", fan}}}, {"mode", 6}}}}});
    b.Add("nodes", {{"mesh", 0}});
    const Mesh m = engine::MeshFromGlb(b.Bytes(), "", "models/square.glb");
    ASSERT_EQ(m.subMeshes.size(), 2u);
    ASSERT_EQ(m.indices.size(), 12u);
    // Every triangle faces +z, as the strip's and the fan's first ones do.
    for (std::size_t t = 0; t < 4; ++t) EXPECT_GT(WindingNormal(m, t).z, 0.99f) << "triangle " << t;
}

struct BadModel {
    const char* name;
    void (*breakIt)(GlbBuilder&);
    const char* node;
    const char* says;  // a phrase of the reason
};

const BadModel kBadModels[] = {
    {"NodeNotThere", [](GlbBuilder&) {}, "Back", "no node is named \"Back\""},
    {"IndexPastTheVertices",
     [](GlbBuilder& b) {
         b.gltf["meshes"][0]["primitives"][0]["indices"] = b.Indices({0, 1, 9});
     },
     "", "index 9 is past its 4 vertices"},
    {"AccessorPastItsView", [](GlbBuilder& b) { b.gltf["accessors"][0]["count"] = 4000; }, "",
     "reach past the end of its view"},
    {"ViewPastItsBuffer", [](GlbBuilder& b) { b.gltf["bufferViews"][2]["byteLength"] = 1 << 20; }, "",
     "past the end of its buffer"},
    {"ImageViewPastItsBuffer", [](GlbBuilder& b) { b.gltf["bufferViews"][0]["byteLength"] = 1 << 20; }, "",
     "image 0 reaches past the end of its buffer"},
    {"AccessorNotThere", [](GlbBuilder& b) { b.gltf["meshes"][1]["primitives"][0]["attributes"]["COLOR_0"] = 99; }, "",
     "accessor 99 does not exist"},
    {"NodesInACycle", [](GlbBuilder& b) { b.gltf["nodes"][3]["children"] = {2}; }, "", "reached twice"},
    {"UnknownMode", [](GlbBuilder& b) { b.gltf["meshes"][0]["primitives"][0]["mode"] = 9; }, "",
     "mode 9 is not a kind of primitive"},
    {"NormalsShort",
     [](GlbBuilder& b) {
         b.gltf["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = b.Vec3({{0, 1, 0}});
     },
     "", "NORMAL has 1 elements for 4 positions"},
    {"IntegerUvs",
     [](GlbBuilder& b) {
         b.gltf["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] =
             b.Accessor(std::vector<std::uint16_t>(8, 0), kGlUnsignedShort, "VEC2");
     },
     "", "not normalized"},
    {"PositionNotFinite",
     [](GlbBuilder& b) {
         b.gltf["meshes"][1]["primitives"][0]["attributes"]["POSITION"] = b.Vec3(
             {{0, 0, 0}, {1, 0, 0}, {0, std::numeric_limits<float>::infinity(), 0}});
     },
     "", "not a finite number"},
    {"NothingToDraw", [](GlbBuilder& b) { b.gltf["scenes"][0]["nodes"] = json::array(); }, "", "no triangles"},
    {"NotGlb", [](GlbBuilder& b) { b.gltf["asset"]["version"] = nullptr; }, "", ""},
};

class GlbMeshRefuses : public ::testing::TestWithParam<BadModel> {};

TEST_P(GlbMeshRefuses, SayingWhy) {
    GlbBuilder b = Stool();
    GetParam().breakIt(b);
    try {
        engine::MeshFromGlb(b.Bytes(), GetParam().node, "models/stool.glb");
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
        EXPECT_GT(std::string(e.what()).size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GlbMeshRefuses, ::testing::ValuesIn(kBadModels),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cut of a good file is refused with a reason, never read past its end.
TEST(GlbMesh, TruncatedFilesAreRefused) {
    const std::string whole = Stool().Bytes();
    for (std::size_t size : {std::size_t{0}, std::size_t{11}, std::size_t{20}, whole.size() / 2, whole.size() - 1}) {
        EXPECT_THROW(engine::MeshFromGlb(std::string_view(whole).substr(0, size), "", "models/stool.glb"),
                     std::runtime_error)
            << size << " bytes";
    }
}

class ModelContentTest : public WorldTest {
protected:
    void TearDown() override {
        Mesh::ClearCache();
        WorldTest::TearDown();
    }
};

TEST_F(ModelContentTest, ScenesNameAModelOrOneOfItsNodes) {
    std::filesystem::create_directories(content / "models");
    WriteFile("models/stool.glb", Stool().Bytes());
    WriteScenes({{"Room", R"({"objects": [
                     {"name": "Stool", "components": [
                         {"type": "MeshFilter", "mesh": "models/stool.glb"}, {"type": "MeshRenderer"}]},
                     {"name": "Legs", "components": [
                         {"type": "MeshFilter", "mesh": "models/stool.glb#Legs"},
                         {"type": "MeshRenderer", "materials": [{"color": [0, 0, 1, 1]}]}]}]})"}});
    ASSERT_TRUE(world->LoadScene("Room")) << LastLogLine();
    const auto* stool = engine::GameObject::Find("Stool");
    const auto* legs = engine::GameObject::Find("Legs");
    ASSERT_NE(stool, nullptr);
    ASSERT_NE(legs, nullptr);
    const engine::MeshRef& whole = stool->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->subMeshCount(), 2u);
    EXPECT_EQ(whole, Mesh::Load("models/stool.glb"));  // one copy per process
    // The renderer draws a model's sub-meshes with the model's materials unless the scene replaces one.
    const auto* stoolRenderer = stool->GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(stoolRenderer->MaterialFor(1, whole.get()).unlit);
    EXPECT_NEAR(stoolRenderer->MaterialFor(0, whole.get()).color.r, 0.5f, 1e-3f);
    const engine::MeshRef& part = legs->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->vertexCount(), 3u);
    EXPECT_EQ(part->name, "models/stool.glb#Legs");
    EXPECT_EQ(legs->GetComponent<engine::MeshRenderer>()->MaterialFor(0, part.get()).color, glm::vec4(0, 0, 1, 1));

    // Pieces taken from one file share its decoded textures (and so their GPU copies).
    const auto seat = Mesh::Load("models/stool.glb#Seat");
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(seat->materials.at(0).texture, nullptr);
    EXPECT_EQ(seat->materials.at(0).texture, whole->materials.at(0).texture);
}

TEST_F(ModelContentTest, BadModelsStopTheLoadSayingWhy) {
    std::filesystem::create_directories(content / "models");
    WriteFile("models/stool.glb", Stool().Bytes());
    WriteFile("models/broken.glb", Stool().Bytes().substr(0, 100));
    std::filesystem::create_directories(content / "meshes");
    WriteFile("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const struct {
        const char* mesh;
        const char* says;
    } cases[] = {
        {"models/missing.glb", "cannot be read"},
        {"models/broken.glb", "cannot be read: "},
        {"models/stool.glb#Back", "no node is named \"Back\""},
        {"models/stool.glb#", "names a node"},
        {"meshes/tri.obj#Leg", "names a node"},
    };
    for (const auto& c : cases) {
        WriteScenes({{"Room", R"({"objects": [{"name": "Piece", "components": [
                         {"type": "MeshFilter", "mesh": ")" +
                                  std::string(c.mesh) + R"("}]}]})"}});
        const std::size_t start = engine::Log::NextSequence();
        EXPECT_FALSE(world->LoadScene("Room")) << c.mesh;
        bool said = false;
        for (const engine::LogLine& line : engine::Log::Lines()) {
            // The scene's error names the object and the field, and says why.
            said = said ||
                   (line.sequence >= start && line.level == engine::LogLevel::Error &&
                    line.text.find("Piece") != std::string::npos && line.text.find(c.says) != std::string::npos);
        }
        EXPECT_TRUE(said) << c.mesh << ": " << LastLogLine();
    }
}

}  // namespace
}  // namespace roomy_test
