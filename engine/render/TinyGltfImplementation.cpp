// tinygltf's code, compiled once here. Images are decoded by GlbMesh's own loader and external
// files are never opened: a model is one self-contained .glb read from memory.
#include <fstream>  // tinygltf writes files even without its file callbacks

#include <nlohmann/json.hpp>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_JSON
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
