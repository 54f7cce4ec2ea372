/*
 * Reads a binary glTF file and flattens its node tree, or one named node's subtree, into a single
 * Mesh. GlbFile parses the bytes once, decoding images through DecodeImage, and keeps the model
 * with a MaterialTable that caches textures. Each MeshOf call then walks nodes with a fresh
 * Flattener, which reads accessors through Locate, bakes world transforms into the vertices and
 * appends one submesh and one material per drawn primitive. Problems are thrown by Refuse as
 * std::runtime_error, so a half-built mesh is dropped and never returned; DecodeImage instead
 * reports its errors through tinygltf.
 */
#include "engine/render/detail/GlbMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#define TINYGLTF_NO_INCLUDE_JSON
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include "engine/render/detail/ColorSpace.h"

namespace engine {
namespace {

// Marked noreturn because callers carry on after a failed check as if the bad case were gone, with
// no return statement of their own.
[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error(why); }

// Far beyond any piece of furniture; a file asking for more is broken, and reading it would
// only exhaust memory.
constexpr std::size_t kMaxElements = std::size_t{1} << 22;
// The limit is on the product, 16,777,216 pixels or 64 MiB once decoded to RGBA, and not on each
// side: 8192 x 2048 passes, 5000 x 4000 does not.
constexpr long long kMaxImagePixels = 4096LL * 4096LL;

// ---------------------------------------------------------------------------
// Images: decoded to 8-bit RGBA, whatever the file holds.

// `model` is the one being read: its buffers are read before its images, whose bytes tinygltf
// hands over without checking that their view lies inside its buffer.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void* model) {
    // The bytes may point into a different buffer than the one tested, and the built-in comparison
    // of unrelated pointers has no specified order; std::less_equal guarantees one. The size is
    // then compared with what remains after `bytes`, so no pointer past the buffer is ever formed.
    const auto inside = [&](const tinygltf::Buffer& b) {
        const unsigned char* begin = b.data.data();
        return size >= 0 && std::less_equal<>()(begin, bytes) && std::less_equal<>()(bytes, begin + b.data.size()) &&
               static_cast<std::size_t>(size) <= static_cast<std::size_t>(begin + b.data.size() - bytes);
    };
    const auto& buffers = static_cast<const tinygltf::Model*>(model)->buffers;
    if (std::none_of(buffers.begin(), buffers.end(), inside)) {
        if (error) *error += "image " + std::to_string(index) + " reaches past the end of its buffer\n";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // Only the header is read here, so an oversized image is turned away before memory for its
    // pixels is allocated. If the header cannot be read, control falls through to the full decode
    // below, which fails and gives the reason.
    if (stbi_info_from_memory(bytes, size, &w, &h, &channels) &&
        static_cast<long long>(w) * static_cast<long long>(h) > kMaxImagePixels) {
        if (error) *error += "image " + std::to_string(index) + " is larger than 4096 x 4096\n";
        return false;
    }
    stbi_uc* data = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!data) {
        if (error) *error += "image " + std::to_string(index) + " cannot be decoded: " + stbi_failure_reason() + "\n";
        return false;
    }
    // The last argument of the load forces four channels, while `channels` receives the count the
    // file had. The fields are therefore set to what the buffer now holds, and TextureImage checks
    // for exactly these values.
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

// ---------------------------------------------------------------------------
// Accessors

std::size_t ComponentSize(int type) {
    // Zero stands for a type that is not read, and Locate refuses the accessor on it.
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Where an accessor's elements lie, checked against its view and buffer.
struct Elements {
    // Also null when the accessor has a view but no elements. Readers test it before doing any
    // pointer arithmetic.
    const unsigned char* first = nullptr;  // null: all zero (an accessor without a view)
    // Bytes from the start of one element to the start of the next; larger than the element itself
    // when attributes are interleaved.
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

// Checks the chain from accessor to view to buffer one link at a time, each index before it is
// used as a subscript. Once it returns a non-null `first`, the readers may step through `count`
// elements without further bounds checks. `what` only serves to name the culprit in messages.
Elements Locate(const tinygltf::Model& model, int index, const std::string& what) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        Refuse(what + ": accessor " + std::to_string(index) + " does not exist");
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    const std::string name = what + " (accessor " + std::to_string(index) + ")";
    if (accessor.sparse.isSparse) Refuse(name + ": sparse accessors are not read");
    Elements e;
    e.componentType = accessor.componentType;
    e.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    e.normalized = accessor.normalized;
    e.count = accessor.count;
    if (e.count > kMaxElements) Refuse(name + ": " + std::to_string(e.count) + " elements are too many");
    const std::size_t componentSize = ComponentSize(accessor.componentType);
    if (componentSize == 0 || e.components <= 0) Refuse(name + ": unknown component or element type");
    const std::size_t elementSize = componentSize * static_cast<std::size_t>(e.components);
    // An accessor without a view is legal and means all zeros; returning with `first` null lets
    // each reader fill in its own defaults.
    if (accessor.bufferView < 0) return e;
    if (static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
        Refuse(name + ": buffer view " + std::to_string(accessor.bufferView) + " does not exist");
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
        Refuse(name + ": buffer " + std::to_string(view.buffer) + " does not exist");
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // A stride of zero in the file means tightly packed, so the element's own size takes its
    // place. This also keeps the division further down from dividing by zero.
    e.stride = view.byteStride != 0 ? view.byteStride : elementSize;
    if (e.stride < elementSize) Refuse(name + ": its view's stride is shorter than an element");
    // Sizes come from the file; every sum is checked against the buffer before it is used.
    const std::size_t viewEnd = view.byteOffset + view.byteLength;
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
        Refuse(name + ": its view reaches past the end of its buffer");
    }
    if (e.count == 0) return e;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own size, not a full stride. In a 100-byte view with stride
    // 16 and 12-byte elements, 6 elements end at 5 * 16 + 12 = 92 and fit, while 7 would end at
    // 108 and are refused. The division comes first so that the multiplication after it cannot
    // overflow.
    if (accessor.byteOffset > view.byteLength || (e.count - 1) > (viewEnd - start) / e.stride ||
        start + (e.count - 1) * e.stride + elementSize > viewEnd) {
        Refuse(name + ": " + std::to_string(e.count) + " elements reach past the end of its view");
    }
    e.first = data.data() + start;
    return e;
}

// Values are copied out with memcpy because the file's offsets and strides need not align them for
// their type. The signed normalized cases are clamped since their range is lopsided: -128 / 127 is
// about -1.008 and becomes -1.
float ReadComponent(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, sizeof f);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float v = static_cast<float>(static_cast<signed char>(*p));
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, sizeof v);
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, sizeof v);
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        default: {
            std::uint32_t v;
            std::memcpy(&v, p, sizeof v);
            return static_cast<float>(v);
        }
    }
}

// An attribute as vec4s (components past the accessor's read as 0, alpha as 1). `sizes` are
// the element widths allowed; integer components must be normalized.
std::vector<glm::vec4> ReadVectors(const tinygltf::Model& model, int index, std::initializer_list<int> sizes,
                                   const std::string& what) {
    // Locate has vouched for the range, so the checks left here are about meaning: how many
    // components the attribute may have, and that integers stand for fractions.
    const Elements e = Locate(model, index, what);
    if (std::find(sizes.begin(), sizes.end(), e.components) == sizes.end()) {
        Refuse(what + ": accessor " + std::to_string(index) + " has " + std::to_string(e.components) +
               " components per element");
    }
    if (e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !e.normalized) {
        Refuse(what + ": accessor " + std::to_string(index) + " holds integers that are not normalized");
    }
    const std::size_t componentSize = ComponentSize(e.componentType);
    // These defaults fill whatever the accessor lacks. A three-component colour keeps alpha 1, and
    // a two-component uv keeps z at 0.
    std::vector<glm::vec4> out(e.count, glm::vec4(0, 0, 0, 1));
    if (!e.first) return out;
    for (std::size_t i = 0; i < e.count; ++i) {
        const unsigned char* p = e.first + i * e.stride;
        for (int c = 0; c < e.components; ++c) {
            out[i][c] = ReadComponent(p + static_cast<std::size_t>(c) * componentSize, e.componentType, e.normalized);
        }
    }
    return out;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int index, std::size_t vertexCount,
                                       const std::string& what) {
    // Indices of 8, 16 or 32 bits are all widened to 32. Signed and floating-point types are
    // refused, as is more than one component per element.
    const Elements e = Locate(model, index, what);
    if (e.components != 1 || (e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                              e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                              e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        Refuse(what + ": indices must be unsigned integers");
    }
    std::vector<std::uint32_t> out(e.count, 0);
    if (!e.first) return out;
    for (std::size_t i = 0; i < e.count; ++i) {
        const unsigned char* p = e.first + i * e.stride;
        std::uint32_t v = 0;
        if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            v = *p;
        } else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t s;
            std::memcpy(&s, p, sizeof s);
            v = s;
        } else {
            std::memcpy(&v, p, sizeof v);
        }
        // The triangle code later uses these values as subscripts into positions and normals
        // without testing them again, so a bad one has to be stopped here.
        if (v >= vertexCount) {
            Refuse(what + ": index " + std::to_string(v) + " is past its " + std::to_string(vertexCount) +
                   " vertices");
        }
        out[i] = v;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Materials and textures

// The image a texture shows, or null when it names none.
const tinygltf::Image* TextureImage(const tinygltf::Model& model, int texture, const std::string& what) {
    // A texture index below zero means the material has none, and a texture may itself lack a
    // source. Both give null, which callers treat as nothing to show, whereas an index past the
    // end is an error.
    if (texture < 0) return nullptr;
    if (static_cast<std::size_t>(texture) >= model.textures.size()) {
        Refuse(what + ": texture " + std::to_string(texture) + " does not exist");
    }
    const int source = model.textures[static_cast<std::size_t>(texture)].source;
    if (source < 0) return nullptr;
    if (static_cast<std::size_t>(source) >= model.images.size()) {
        Refuse(what + ": image " + std::to_string(source) + " does not exist");
    }
    const tinygltf::Image& image = model.images[static_cast<std::size_t>(source)];
    // SampleRed computes byte offsets from width and height alone, so the pixel data must be
    // exactly width * height * 4 bytes before the image is handed out.
    if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8 ||
        image.image.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Refuse(what + ": image " + std::to_string(source) + " was not decoded");
    }
    return &image;
}

// Converts the file's materials on request and keeps each converted image, so that materials
// showing the same image share one sprite. It refers to the model instead of owning it, so the
// model has to outlive the table.
class MaterialTable {
public:
    MaterialTable(const tinygltf::Model& model, std::string name) : model_(model), name_(std::move(name)) {}

    // A negative index is a primitive without a material and gets the default one. Flattener calls
    // this before taking the address of the same material, and relies on the range check here.
    Material For(int index) {
        if (index < 0) return Material{};
        if (static_cast<std::size_t>(index) >= model_.materials.size()) {
            Refuse("material " + std::to_string(index) + " does not exist");
        }
        const tinygltf::Material& m = model_.materials[static_cast<std::size_t>(index)];
        const std::string what = "material " + std::to_string(index) + " \"" + m.name + "\"";
        const auto& pbr = m.pbrMetallicRoughness;
        Material out;
        if (pbr.baseColorFactor.size() == 4) {
            // The file's colours are linear; a material's are sRGB, as picked.
            for (int c = 0; c < 3; ++c) out.color[c] = LinearToSrgb(static_cast<float>(pbr.baseColorFactor[c]));
            // Alpha counts only in BLEND mode. In every other mode the factor's fourth value is
            // ignored and the colour is fully opaque.
            out.color.a = m.alphaMode == "BLEND" ? std::clamp(static_cast<float>(pbr.baseColorFactor[3]), 0.0f, 1.0f)
                                                 : 1.0f;
        }
        if (const tinygltf::Image* image = TextureImage(model_, pbr.baseColorTexture.index, what)) {
            out.texture = Texture(*image);
        }
        out.unlit = m.extensions.count("KHR_materials_unlit") != 0;
        // Smoother means shinier, up to a half: roughness 1 gives 0, roughness 0.4 gives 0.3 and
        // roughness 0 gives 0.5.
        out.specular = std::clamp(1.0f - static_cast<float>(pbr.roughnessFactor), 0.0f, 1.0f) * 0.5f;
        return out;
    }

private:
    SpriteRef Texture(const tinygltf::Image& image) {
        // Keyed by the image's address, which holds as long as the model's image list does not
        // change after loading. try_emplace leaves an empty entry when the key is new, and the
        // sprite is built only then.
        auto [it, added] = textures_.try_emplace(&image);
        if (added) {
            // The subtraction yields the image's index only because the reference is to an element
            // of model_.images, as TextureImage returns.
            const std::size_t index = static_cast<std::size_t>(&image - model_.images.data());
            it->second = std::make_shared<const Sprite>(name_ + "#image" + std::to_string(index),
                                                        std::make_shared<const Image>(image.width, image.height,
                                                                                      Image::Format::RGBA32,
                                                                                      image.image));
        }
        return it->second;
    }

    const tinygltf::Model& model_;
    std::string name_;
    std::map<const tinygltf::Image*, SpriteRef> textures_;  // shared by every mesh taken from the file
};

// The red channel at uv, bilinear, the texture repeating (occlusion is stored in red).
float SampleRed(const tinygltf::Image& image, glm::vec2 uv) {
    // Mesh uvs count v from the bottom; image rows from the top.
    const float x = uv.x * static_cast<float>(image.width) - 0.5f;
    // Undoes the flip that was made when the uvs were read. The half pixel moves from pixel edges
    // to centres, so a uv on a pixel's centre gives that pixel unblended.
    const float y = (1.0f - uv.y) * static_cast<float>(image.height) - 0.5f;
    // Broken uvs read as 1, which leaves the colour undarkened, and never reach the integer
    // conversion below.
    if (!std::isfinite(x) || !std::isfinite(y)) return 1.0f;
    const float fx = std::floor(x), fy = std::floor(y);
    const auto wrap = [](float v, int size) {
        // fmod brings the value into a small range first, since converting a very large float to
        // an integer would be undefined. It keeps the sign, hence the second step: with width 4
        // and u = 0, x is -0.5 and its floor -1, which wraps to column 3, so columns 3 and 0 are
        // mixed half and half.
        const long long i = static_cast<long long>(std::fmod(v, static_cast<float>(size)));
        return static_cast<std::size_t>(((i % size) + size) % size);
    };
    const auto red = [&](float px, float py) {
        return image.image[(wrap(py, image.height) * static_cast<std::size_t>(image.width) + wrap(px, image.width)) *
                           4] /
               255.0f;
    };
    const float tx = x - fx, ty = y - fy;
    return glm::mix(glm::mix(red(fx, fy), red(fx + 1, fy), tx), glm::mix(red(fx, fy + 1), red(fx + 1, fy + 1), tx),
                    ty);
}

// ---------------------------------------------------------------------------
// Nodes

glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    // A full matrix takes precedence, and translation, rotation and scale are then not looked at.
    // Without one, each part that is absent stays the identity.
    if (node.matrix.size() == 16) {
        float m[16];
        for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return glm::make_mat4(m);  // both column-major
    }
    glm::mat4 t(1.0f), r(1.0f), s(1.0f);
    if (node.translation.size() == 3) {
        t = glm::translate(glm::mat4(1.0f), glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
        // The file stores a quaternion as x, y, z, w while this constructor takes w first, so
        // element 3 leads. It is normalized because mat4_cast expects unit length.
        const glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                          static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        r = glm::mat4_cast(glm::normalize(q));
    }
    if (node.scale.size() == 3) {
        s = glm::scale(glm::mat4(1.0f), glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    }
    // Read from right to left: a point is scaled, then rotated, then moved.
    return t * r * s;
}

// Normals of an indexed triangle list, each vertex's the area-weighted sum of its triangles'.
std::vector<glm::vec3> WorkedOutNormals(const std::vector<glm::vec4>& positions,
                                        const std::vector<std::uint32_t>& indices) {
    std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3 a(positions[indices[t]]), b(positions[indices[t + 1]]), c(positions[indices[t + 2]]);
        // The cross product's length is twice the triangle's area, so adding it unnormalized does
        // the weighting. The sums are left unnormalized too; AddPrimitive scales them to unit
        // length after transforming them. Degenerate triangles add nothing.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k) normals[indices[t + k]] += n;
    }
    return normals;
}

// A strip's or fan's triangles as a list, each wound as the first one (strips alternate).
std::vector<std::uint32_t> TriangleList(const std::vector<std::uint32_t>& corners, bool fan) {
    std::vector<std::uint32_t> list;
    // Each corner from the third on completes one triangle. Corners 0 to 4 give 0 1 2, 2 1 3, 2 3
    // 4 as a strip and 0 1 2, 0 2 3, 0 3 4 as a fan. Fewer than three corners give an empty list.
    for (std::size_t i = 2; i < corners.size(); ++i) {
        if (fan) {
            list.insert(list.end(), {corners[0], corners[i - 1], corners[i]});
        } else if (i % 2 == 0) {
            list.insert(list.end(), {corners[i - 2], corners[i - 1], corners[i]});
        } else {
            list.insert(list.end(), {corners[i - 1], corners[i - 2], corners[i]});
        }
    }
    return list;
}

// Gathers everything reached by AddNode into one mesh, in the space of the matrix given for the
// roots. Use one instance per mesh: visited_ spans all AddNode calls, so a root that also hangs
// below another root is refused, and Take empties the result.
class Flattener {
public:
    Flattener(const tinygltf::Model& model, MaterialTable& materials) : model_(model), materials_(materials) {
        visited_.assign(model.nodes.size(), false);
    }

    // `placed` false leaves the node's own placement out.
    void AddNode(int index, const glm::mat4& parent, bool placed = true) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size()) {
            Refuse("node " + std::to_string(index) + " does not exist");
        }
        const std::size_t i = static_cast<std::size_t>(index);
        // Each node hangs in one place only; reaching one again means a cycle or a shared child.
        if (visited_[i]) Refuse("node " + std::to_string(index) + " is reached twice");
        visited_[i] = true;
        const tinygltf::Node& node = model_.nodes[i];
        // Children receive this matrix as their parent. With `placed` false only this node's own
        // transform is skipped; its descendants are still placed relative to it.
        const glm::mat4 world = placed ? parent * LocalMatrix(node) : parent;
        if (node.mesh >= 0) AddMesh(node.mesh, world, node.name);
        for (int child : node.children) AddNode(child, world);
    }

    engine::Mesh Take() {
        // Reached with no triangles when the nodes hold no meshes, or only points, lines and empty
        // primitives.
        if (out_.indices.empty()) Refuse("no triangles to draw");
        if (!coloured_) out_.colors.clear();
        return std::move(out_);
    }

private:
    void AddMesh(int index, const glm::mat4& world, const std::string& nodeName) {
        // Only the upper bound is tested, as AddNode calls this for indices of zero and up.
        if (static_cast<std::size_t>(index) >= model_.meshes.size()) {
            Refuse("node \"" + nodeName + "\": mesh " + std::to_string(index) + " does not exist");
        }
        const tinygltf::Mesh& mesh = model_.meshes[static_cast<std::size_t>(index)];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            AddPrimitive(mesh.primitives[p], "mesh \"" + mesh.name + "\" primitive " + std::to_string(p), world);
        }
    }

    int Attribute(const tinygltf::Primitive& primitive, const std::string& name) const {
        const auto it = primitive.attributes.find(name);
        // -1 marks a missing attribute, which callers tell apart from accessor 0 by testing for a
        // >= 0.
        return it == primitive.attributes.end() ? -1 : it->second;
    }

    void AddPrimitive(const tinygltf::Primitive& primitive, const std::string& what, const glm::mat4& world) {
        // -1 is the value of a mode left unset, and glTF's default for that is a plain triangle
        // list.
        const int mode = primitive.mode == -1 ? TINYGLTF_MODE_TRIANGLES : primitive.mode;
        // Points and lines (Blender writes a mesh's loose edges as lines) have nothing to fill.
        if (mode == TINYGLTF_MODE_POINTS || mode == TINYGLTF_MODE_LINE || mode == TINYGLTF_MODE_LINE_LOOP ||
            mode == TINYGLTF_MODE_LINE_STRIP) {
            return;
        }
        if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
            mode != TINYGLTF_MODE_TRIANGLE_FAN) {
            Refuse(what + ": mode " + std::to_string(primitive.mode) + " is not a kind of primitive");
        }
        const int positionAccessor = Attribute(primitive, "POSITION");
        if (positionAccessor < 0) Refuse(what + ": no POSITION");
        const std::vector<glm::vec4> positions = ReadVectors(model_, positionAccessor, {3}, what + " POSITION");
        // A single NaN or infinity would spread through the transform into the finished mesh, so
        // the whole file is refused over it.
        for (const glm::vec4& p : positions) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                Refuse(what + ": a POSITION is not a finite number");
            }
        }
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = ReadIndices(model_, primitive.indices, positions.size(), what + " indices");
        } else {
            // Without indices the vertices are taken in stored order, which lets everything below
            // assume an indexed primitive.
            indices.resize(positions.size());
            for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
        }
        if (mode != TINYGLTF_MODE_TRIANGLES) indices = TriangleList(indices, mode == TINYGLTF_MODE_TRIANGLE_FAN);
        if (indices.size() % 3 != 0)
            Refuse(what + ": " + std::to_string(indices.size()) + " indices are not triangles");
        // Leaving before anything is appended avoids an empty submesh and vertices that no
        // triangle uses.
        if (indices.empty()) return;

        const auto sameCount = [&](const std::vector<glm::vec4>& values, const char* attribute) {
            if (values.size() != positions.size()) {
                Refuse(what + ": " + attribute + " has " + std::to_string(values.size()) + " elements for " +
                       std::to_string(positions.size()) + " positions");
            }
        };
        std::vector<glm::vec3> normals;
        if (const int a = Attribute(primitive, "NORMAL"); a >= 0) {
            const auto read = ReadVectors(model_, a, {3}, what + " NORMAL");
            sameCount(read, "NORMAL");
            normals.assign(read.begin(), read.end());
        } else {
            // Worked out in the primitive's own space and before any corner swap, so these go
            // through the normal matrix below exactly as normals from the file do.
            normals = WorkedOutNormals(positions, indices);
        }

        const Material material = materials_.For(primitive.material);
        const tinygltf::Material* source = primitive.material >= 0
                                               ? &model_.materials[static_cast<std::size_t>(primitive.material)]
                                               : nullptr;
        // Used for both the base colour and the occlusion texture, which may name different uv
        // sets. A set the primitive lacks reads as zeros instead of being an error.
        const auto uvSet = [&](int set) {
            std::vector<glm::vec4> uv;
            if (const int a = Attribute(primitive, "TEXCOORD_" + std::to_string(set)); a >= 0) {
                uv = ReadVectors(model_, a, {2}, what + " TEXCOORD_" + std::to_string(set));
                sameCount(uv, "TEXCOORD");
                // glTF counts v from the top of the image, meshes from the bottom.
                for (glm::vec4& t : uv) t.y = 1.0f - t.y;
            } else {
                uv.assign(positions.size(), glm::vec4(0.0f));
            }
            return uv;
        };
        const std::vector<glm::vec4> uv = uvSet(
            source ? std::max(source->pbrMetallicRoughness.baseColorTexture.texCoord, 0) : 0);

        std::vector<glm::vec4> colors(positions.size(), glm::vec4(1.0f));
        bool coloured = false;
        if (const int a = Attribute(primitive, "COLOR_0"); a >= 0) {
            colors = ReadVectors(model_, a, {3, 4}, what + " COLOR_0");
            sameCount(colors, "COLOR_0");
            coloured = true;
        }
        if (source) {
            const auto& occlusion = source->occlusionTexture;
            if (const tinygltf::Image* image = TextureImage(model_, occlusion.index, what + " occlusion")) {
                const std::vector<glm::vec4> occlusionUv = uvSet(std::max(occlusion.texCoord, 0));
                const float strength = std::clamp(static_cast<float>(occlusion.strength), 0.0f, 1.0f);
                for (std::size_t i = 0; i < colors.size(); ++i) {
                    // Strength blends between no effect and the full sample: strength 0.5 with a
                    // red value of 0.6 gives 1 + 0.5 * (0.6 - 1) = 0.8. The factor is baked into
                    // the vertex colours, so its detail is limited by the vertex spacing. Alpha is
                    // left alone.
                    const float o = 1.0f + strength * (SampleRed(*image, glm::vec2(occlusionUv[i])) - 1.0f);
                    colors[i] = glm::vec4(glm::vec3(colors[i]) * o, colors[i].a);
                }
                coloured = true;
            }
        }
        // Colours are either absent or one per vertex. If 10 vertices precede the first coloured
        // primitive, 10 whites are put in here, and from then on uncoloured primitives add their
        // own white entries in the loop below.
        if (coloured && !coloured_) {
            // Vertices added before the first coloured primitive read as white.
            out_.colors.assign(out_.vertices.size(), glm::vec4(1.0f));
            coloured_ = true;
        }

        // The inverse transpose keeps normals perpendicular under uneven scaling. With a scale of
        // (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized, whereas the
        // plain matrix would tilt it the wrong way.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // The primitive's indices count from its own first vertex; adding this moves them to where
        // its vertices land in the merged mesh. The check after it keeps the shifted indices
        // within 32 bits.
        const std::uint32_t offset = static_cast<std::uint32_t>(out_.vertices.size());
        if (positions.size() > std::numeric_limits<std::uint32_t>::max() - offset) Refuse("too many vertices");
        for (std::size_t i = 0; i < positions.size(); ++i) {
            out_.vertices.push_back(glm::vec3(world * glm::vec4(glm::vec3(positions[i]), 1.0f)));
            const glm::vec3 n = normalMatrix * normals[i];
            const float length = glm::length(n);
            // A zero sum, or a non-finite result such as a node scaled to nothing can give, is
            // replaced by straight up. The comparison is false for NaN, so that case ends here as
            // well.
            out_.normals.push_back(length > 1e-12f && std::isfinite(length) ? n / length : glm::vec3(0, 1, 0));
            out_.uv.push_back(glm::vec2(uv[i]));
            if (coloured_) out_.colors.push_back(colors[i]);
        }
        // A mirroring node turns the winding inside out; swap two corners to keep faces outward.
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
        const std::uint32_t start = static_cast<std::uint32_t>(out_.indices.size());
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const std::uint32_t a = indices[t] + offset, b = indices[t + 1] + offset, c = indices[t + 2] + offset;
            // With an offset of 10, triangle 0 1 2 becomes 10 11 12, or 10 12 11 under a mirroring
            // node.
            out_.indices.insert(out_.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
        // Submeshes and materials are appended in pairs, so entry i of one belongs to entry i of
        // the other. The submesh records its first index and its index count, not vertices.
        out_.subMeshes.push_back(SubMesh{start, static_cast<std::uint32_t>(indices.size())});
        out_.materials.push_back(material);
        // A single double-sided material marks the whole merged mesh as not closed, and nothing
        // sets it back.
        if (source && source->doubleSided) out_.closed = false;
    }

    const tinygltf::Model& model_;
    MaterialTable& materials_;
    std::vector<bool> visited_;
    engine::Mesh out_;
    bool coloured_ = false;
};

// Nodes that no node lists as a child: the roots, for a file without scenes.
std::vector<int> RootNodes(const tinygltf::Model& model) {
    std::vector<bool> child(model.nodes.size(), false);
    for (const tinygltf::Node& node : model.nodes) {
        for (int c : node.children) {
            // Child indices that do not exist are passed over here, since AddNode refuses them
            // when it walks to their parent.
            if (c >= 0 && static_cast<std::size_t>(c) < child.size()) child[static_cast<std::size_t>(c)] = true;
        }
    }
    std::vector<int> roots;
    for (std::size_t i = 0; i < child.size(); ++i) {
        if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    return roots;
}

}  // namespace

// Looks only at the last four characters, ignoring case, so "Chair.GLB" counts and "chair.gltf"
// does not. The lambda takes an unsigned char because tolower is undefined for negative values.
bool IsModelPath(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ending(path.substr(path.size() - 4));
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".glb";
}

struct GlbFile::Parsed {
    // Declared before the table that refers to it, so that it is destroyed after the table.
    tinygltf::Model model;
    std::unique_ptr<MaterialTable> materials;
};

GlbFile::GlbFile(std::string_view bytes, const std::string& name) : parsed_(std::make_unique<Parsed>()) {
    // The loader takes the length as an unsigned int, and a larger file would be silently cut
    // short by the cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) Refuse("the file is too large");
    tinygltf::TinyGLTF reader;
    tinygltf::Model& model = parsed_->model;
    // The model being filled is also the loader's user data, because DecodeImage checks image
    // bytes against its buffers. The load below must therefore be given this same object.
    reader.SetImageLoader(&DecodeImage, &model);
    std::string error, warning;
    if (!reader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()))) {
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
        Refuse(error.empty() ? "not a glTF binary" : error);
    }
    parsed_->materials = std::make_unique<MaterialTable>(model, name);
}

// Defined here, where Parsed is a complete type, because the owning pointer needs that to delete
// it.
GlbFile::~GlbFile() = default;

// Although const, this can add sprites to the shared texture cache, so calls on one GlbFile must
// not overlap across threads. The cache also means that meshes taken from the same file share
// their textures.
Mesh GlbFile::MeshOf(std::string_view node) const {
    const tinygltf::Model& model = parsed_->model;
    Flattener flattener(model, *parsed_->materials);
    if (!node.empty()) {
        // Names need not be unique in glTF; the first node in file order wins, and the match is
        // exact.
        const auto found = std::find_if(model.nodes.begin(), model.nodes.end(),
                                        [&](const tinygltf::Node& n) { return n.name == node; });
        if (found == model.nodes.end()) Refuse("no node is named \"" + std::string(node) + "\"");
        // The node's own placement is left out: the object showing it places it.
        flattener.AddNode(static_cast<int>(found - model.nodes.begin()), glm::mat4(1.0f), false);
    } else if (!model.scenes.empty()) {
        // Without a default scene the first one is used. Nodes belonging only to other scenes are
        // left out.
        const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (static_cast<std::size_t>(scene) >= model.scenes.size()) {
            Refuse("scene " + std::to_string(scene) + " does not exist");
        }
        for (int root : model.scenes[static_cast<std::size_t>(scene)].nodes) flattener.AddNode(root, glm::mat4(1.0f));
    } else {
        for (int root : RootNodes(model)) flattener.AddNode(root, glm::mat4(1.0f));
    }
    return flattener.Take();
}

// Parses the whole file for a single mesh. To take several nodes from one file, keep a GlbFile
// instead, which parses once and shares textures between them.
Mesh MeshFromGlb(std::string_view bytes, std::string_view node, const std::string& name) {
    return GlbFile(bytes, name).MeshOf(node);
}

}  // namespace engine
