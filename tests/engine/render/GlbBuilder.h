#pragma once
// Builds small glTF binaries in memory, so model tests say exactly what each file holds
// (and can break one thing in it) instead of leaning on a shipped model.
#include <cstdint>
#include <cstring>
#include <string>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"

namespace roomy_test {

constexpr int kGlFloat = 5126;
constexpr int kGlUnsignedByte = 5121;
constexpr int kGlUnsignedShort = 5123;

class GlbBuilder {
public:
    nlohmann::json gltf = {{"asset", {{"version", "2.0"}}}};

    // Appends bytes to the binary chunk as a new buffer view; its index.
    int View(const void* data, std::size_t size) {
        while (bin_.size() % 4 != 0) bin_.push_back(0);
        const std::size_t offset = bin_.size();
        bin_.resize(offset + size);
        if (size) std::memcpy(bin_.data() + offset, data, size);
        return Add("bufferViews", {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
    }

    // An accessor over a new view holding `values`, read as elements of `type` (SCALAR,
    // VEC2, ...) made of `componentType`.
    template <class T>
    int Accessor(const std::vector<T>& values, int componentType, const char* type, bool normalized = false) {
        const std::size_t componentSize = componentType == kGlUnsignedByte    ? 1
                                          : componentType == kGlUnsignedShort ? 2
                                                                              : 4;
        const std::string kind = type;
        const std::size_t components = kind == "SCALAR" ? 1 : kind == "VEC2" ? 2 : kind == "VEC3" ? 3 : 4;
        nlohmann::json accessor = {{"bufferView", View(values.data(), values.size() * sizeof(T))},
                                   {"componentType", componentType},
                                   {"count", values.size() * sizeof(T) / componentSize / components},
                                   {"type", type}};
        if (normalized) accessor["normalized"] = true;
        return Add("accessors", accessor);
    }
    int Vec3(const std::vector<glm::vec3>& v) { return Accessor(v, kGlFloat, "VEC3"); }
    int Vec2(const std::vector<glm::vec2>& v) { return Accessor(v, kGlFloat, "VEC2"); }
    int Indices(const std::vector<std::uint16_t>& v) { return Accessor(v, kGlUnsignedShort, "SCALAR"); }

    // A texture showing `image` (embedded as a PNG); its index.
    int Texture(const engine::Image& image) {
        const std::vector<std::uint8_t> png = engine::EncodePng(image);
        const int image_ = Add("images", {{"bufferView", View(png.data(), png.size())}, {"mimeType", "image/png"}});
        return Add("textures", {{"source", image_}});
    }

    int Add(const char* list, nlohmann::json item) {
        gltf[list].push_back(std::move(item));
        return static_cast<int>(gltf[list].size()) - 1;
    }

    // The whole file: header, JSON chunk (padded with spaces), binary chunk (with zeros).
    std::string Bytes() const {
        nlohmann::json doc = gltf;
        if (!bin_.empty()) doc["buffers"] = {{{"byteLength", bin_.size()}}};
        std::string json = doc.dump();
        while (json.size() % 4 != 0) json.push_back(' ');
        std::vector<std::uint8_t> bin = bin_;
        while (bin.size() % 4 != 0) bin.push_back(0);
        std::string out;
        const auto u32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        const std::size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
        out.append("glTF");
        u32(2);
        u32(static_cast<std::uint32_t>(total));
        u32(static_cast<std::uint32_t>(json.size()));
        out.append("JSON");
        out.append(json);
        if (!bin.empty()) {
            u32(static_cast<std::uint32_t>(bin.size()));
            out.append("BIN\0", 4);
            out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
        }
        return out;
    }

private:
    std::vector<std::uint8_t> bin_;
};

}  // namespace roomy_test
