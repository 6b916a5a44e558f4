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
    uint64_t layoutVersion = 0;  ///< the mesh's layout at the last full upload
    int vertexCount = 0;
};

/// The vertex attribute locations the shaders declare (data/shaders/common_vertex.glsl); a quad's corner and a UI
/// vertex's uv come in at `kUv`, an instance's model matrix over the four locations from `kModel`.
enum AttributeLocation : unsigned { kPosition = 0, kNormal, kUv, kUv2, kColour, kTangent, kModel };

/// Feeds attribute `location` from the bound array buffer: `components` floats a vertex, `offset` bytes into each
/// vertex of `stride` bytes.
void FloatAttribute(unsigned location, int components, size_t stride, size_t offset);

/// The buffers of a mesh, uploaded or refreshed when its `Version` moved on.
MeshBuffers& Upload(const std::shared_ptr<Mesh>& mesh);
/// The GL texture of a texture, uploaded when its `Version` moved on.
unsigned Upload(const std::shared_ptr<Texture>& texture);
/// A 2x2 texture of one colour (white, flat normal, black) or the magenta checker shown for a missing texture.
enum class Stock { White, Black, FlatNormal, Missing };
unsigned StockTexture(Stock which);

/// A new 2D texture of one level, left bound, sampled linearly and clamped at its edges: what a pass draws into.
unsigned NewTargetTexture(unsigned format, int width, int height);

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
/// Changes at every `ReleaseAll`: a GL name made before then no longer names anything.
uint64_t ContextGeneration();

/// A linked compute program from data/shaders/<name>.comp, or 0 with the reason in `log`.
unsigned LinkCompute(const std::string& name, std::string& log);

}  // namespace gpu
}  // namespace engine
