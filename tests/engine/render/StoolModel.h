#pragma once
// The model most model tests start from (and the model fuzzer's seed).
#include <cstdint>
#include <vector>

#include "GlbBuilder.h"

namespace roomy_test {

// A stool: "Stool" (moved 10 along x) holds "Seat" (1 up; a textured square with baked
// occlusion) and "Legs", which holds "Leg" (mirrored in x; a see-through, two-sided,
// unlit triangle with vertex colours and no normals).
inline GlbBuilder Stool() {
    GlbBuilder b;
    engine::Image picture(2, 2, engine::Image::Format::RGBA32);
    picture.Fill({200, 100, 50, 255});
    engine::Image occlusion(2, 1, engine::Image::Format::RGBA32);
    occlusion.SetPixel(0, 0, {0, 0, 0, 255});
    occlusion.SetPixel(1, 0, {255, 255, 255, 255});
    const int pictureTexture = b.Texture(picture);
    const int occlusionTexture = b.Texture(occlusion);

    // Linear 0.2140 is sRGB 0.5.
    b.Add("materials", {{"name", "Wood"},
                        {"pbrMetallicRoughness",
                         {{"baseColorFactor", {0.2140, 1.0, 0.0, 0.25}},
                          {"baseColorTexture", {{"index", pictureTexture}}},
                          {"roughnessFactor", 0.5}}},
                        {"occlusionTexture", {{"index", occlusionTexture}, {"texCoord", 1}, {"strength", 0.5}}}});
    b.Add("materials", {{"name", "Glass"},
                        {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 1.0, 1.0, 0.5}}}},
                        {"alphaMode", "BLEND"},
                        {"doubleSided", true},
                        {"extensions", {{"KHR_materials_unlit", nlohmann::json::object()}}}});

    // The seat: a unit square facing up, its corners at the occlusion map's two texel centres.
    const int seatPositions = b.Vec3({{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}});
    const int seatNormals = b.Vec3({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    const int seatUv = b.Vec2({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    const int seatOcclusionUv = b.Vec2({{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.5f}, {0.25f, 0.5f}});
    const int seatIndices = b.Indices({0, 1, 2, 0, 2, 3});
    b.Add("meshes", {{"name", "Seat"},
                     {"primitives",
                      {{{"attributes",
                         {{"POSITION", seatPositions},
                          {"NORMAL", seatNormals},
                          {"TEXCOORD_0", seatUv},
                          {"TEXCOORD_1", seatOcclusionUv}}},
                        {"indices", seatIndices},
                        {"material", 0}}}}});

    const int legPositions = b.Vec3({{1, 0, 0}, {2, 0, 0}, {1, 1, 0}});
    struct Rgba8 {
        std::uint8_t r, g, b, a;
    };
    const int legColors = b.Accessor(std::vector<Rgba8>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                                     kGlUnsignedByte, "VEC4", true);
    b.Add("meshes",
          {{"name", "Leg"},
           {"primitives", {{{"attributes", {{"POSITION", legPositions}, {"COLOR_0", legColors}}}, {"material", 1}}}}});

    b.Add("nodes", {{"name", "Stool"}, {"translation", {10, 0, 0}}, {"children", {1, 2}}});
    b.Add("nodes", {{"name", "Seat"}, {"translation", {0, 1, 0}}, {"mesh", 0}});
    b.Add("nodes", {{"name", "Legs"}, {"translation", {0, 0, 5}}, {"children", {3}}});
    b.Add("nodes", {{"name", "Leg"}, {"scale", {-1, 1, 1}}, {"mesh", 1}});
    b.Add("scenes", {{"nodes", {0}}});
    b.gltf["scene"] = 0;
    return b;
}

}  // namespace roomy_test
