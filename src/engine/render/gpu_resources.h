#pragma once

// The renderer's GPU-side copies of meshes, textures and shader programs. Internal to engine/render: GL names are
// plain unsigned integers here so that no GL header leaves the .cpp files.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Texture;

namespace gpu {

struct MeshBuffers {
    unsigned vertexArray = 0;
    unsigned positions = 0;   ///< positions and normals, interleaved: the part a deforming car re-uploads
    unsigned attributes = 0;  ///< uvs, uvs2, colours, tangents
    unsigned indices = 0;
    struct Range {
        uint32_t first = 0, count = 0;
    };
    std::vector<Range> subMeshes;
    uint64_t version = 0;
    int vertexCount = 0;
};

/// The buffers of a mesh, uploaded or refreshed when its `Version` moved on.
MeshBuffers& Upload(const std::shared_ptr<Mesh>& mesh);
/// The GL texture of a texture, uploaded when its `Version` moved on.
unsigned Upload(const std::shared_ptr<Texture>& texture);
/// A 2x2 texture of one colour (white, flat normal, black) or the magenta checker shown for a missing texture.
enum class Stock { White, Black, FlatNormal, Missing };
unsigned StockTexture(Stock which);

/// A linked program from data/shaders/<name>.vert and .frag, or the magenta fallback (with one error logged for
/// each name that fails).
struct Program {
    unsigned id = 0;
    bool fallback = false;
    std::unordered_map<std::string, int> uniforms;
    std::unordered_map<std::string, int> samplers;  ///< sampler uniform to its texture unit
    /// Values of numeric properties that a material leaves unset, from the shader's `// property` lines
    /// (colours already linear).
    std::vector<std::pair<std::string, std::vector<float>>> defaults;
    int Uniform(const std::string& name);
};
Program& LoadProgram(const std::string& name);

/// Forgets copies of meshes and textures nobody holds any more.
void Collect();
/// Deletes every GPU object (the context is going away).
void ReleaseAll();

}  // namespace gpu
}  // namespace engine
