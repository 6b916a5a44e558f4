/*
 * Keeps the OpenGL copies of meshes, textures and shader programs, made or renewed on demand. The
 * Upload functions find an asset's entry by address, compare its version with the one last sent,
 * and send what changed. LoadProgram expands includes, compiles, links and caches by name, with a
 * magenta program as fallback; LinkCompute hands its program to the caller uncached. Collect drops
 * entries whose asset has died. ReleaseAll empties the caches and raises the generation by which
 * holders of GL names notice that theirs are stale. Functions that call GL need a current context.
 */
#include "engine/render/gpu_resources.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace engine::gpu {

namespace {

uint64_t contextGeneration = 0;  ///< counts the releases of every GPU object

// The weak pointer lets the mesh die while it is cached, and tells a new mesh from a dead one
// whose address it reuses. Freeing the GL objects is left to Collect, ReleaseAll or the next
// Upload at that address.
struct MeshEntry {
    std::weak_ptr<Mesh> owner;
    MeshBuffers buffers;
};
// The size is that of the storage now allocated: Upload overwrites the pixels in place while it
// matches and makes a new texture when it does not.
struct TextureEntry {
    std::weak_ptr<Texture> owner;
    unsigned id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    int anisotropy = 1;  ///< the level the texture is sampled with now
};

// The keys are bare addresses, used for lookup and not dereferenced. Entries of an unordered_map
// stay where they are when it grows, so a reference returned by Upload or LoadProgram holds until
// its entry is erased.
std::unordered_map<const Mesh*, MeshEntry> meshes;
std::unordered_map<const Texture*, TextureEntry> textures;
std::unordered_map<std::string, Program> programs;
unsigned stock[4] = {};

void DeleteMesh(MeshBuffers& buffers) {
    glDeleteVertexArrays(1, &buffers.vertexArray);
    unsigned names[] = {buffers.positions, buffers.attributes, buffers.indices};
    glDeleteBuffers(3, names);
    // Resetting the whole struct brings the vertex array back to 0, which sends the next Upload to
    // Build rather than Refresh.
    buffers = {};
}

/// Positions and normals interleaved, six floats a vertex; missing normals read as up.
std::vector<float> PositionsAndNormals(const Mesh& mesh) {
    std::vector<float> data(mesh.positions.size() * 6);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec3& p = mesh.positions[i];
        float* at = &data[i * 6];
        at[0] = p.x, at[1] = p.y, at[2] = p.z, at[3] = n.x, at[4] = n.y, at[5] = n.z;
    }
    return data;
}

/// A tangent for a mesh without them: +x, unless the normal points along x, where +x would leave the shaders'
/// tangent frame with no length (a wall facing east or west drew black).
Vec4 DefaultTangent(const Mesh& mesh, size_t vertex) {
    constexpr float kAlongX = 0.9f;
    bool alongX = vertex < mesh.normals.size() && std::abs(mesh.normals[vertex].x) > kAlongX;
    return alongX ? Vec4(0, 0, 1, 1) : Vec4(1, 0, 0, 1);
}

/// uv (2), uv2 (2), colour (4), tangent (4): twelve floats a vertex, defaults where the mesh has none.
std::vector<float> OtherAttributes(const Mesh& mesh) {
    constexpr size_t kStride = 12;
    std::vector<float> data(mesh.positions.size() * kStride);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        // A mesh without a second uv set repeats the first one, vertex by vertex, so a shader
        // reading uv2 still gets usable coordinates.
        Vec2 uv2 = i < mesh.uvs2.size() ? mesh.uvs2[i] : uv;
        Vec4 colour = i < mesh.colors.size() ? mesh.colors[i] : Vec4(1);
        Vec4 tangent = i < mesh.tangents.size() ? mesh.tangents[i] : DefaultTangent(mesh, i);
        float values[kStride] = {uv.x,     uv.y,     uv2.x,     uv2.y,     colour.x,  colour.y,
                                 colour.z, colour.w, tangent.x, tangent.y, tangent.z, tangent.w};
        std::copy(values, values + kStride, &data[i * kStride]);
    }
    return data;
}

// Fills the buffers from the whole mesh and records the attribute layout in the vertex array. The
// GL names are made the first time and reused afterwards; glBufferData replaces their storage, so
// the vertex count may change between calls. Positions and normals have a buffer of their own so
// that Refresh can renew them without touching the rest.
void Build(const Mesh& mesh, MeshBuffers& buffers) {
    if (buffers.vertexArray == 0) {
        glGenVertexArrays(1, &buffers.vertexArray);
        unsigned names[3];
        glGenBuffers(3, names);
        buffers.positions = names[0], buffers.attributes = names[1], buffers.indices = names[2];
    }
    glBindVertexArray(buffers.vertexArray);
    std::vector<float> main = PositionsAndNormals(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.positions);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(main.size() * sizeof(float)), main.data(), GL_DYNAMIC_DRAW);
    constexpr size_t kPositionAndNormal = 6 * sizeof(float);  ///< bytes of a vertex in the positions buffer
    FloatAttribute(kPosition, 3, kPositionAndNormal, 0);
    FloatAttribute(kNormal, 3, kPositionAndNormal, 3 * sizeof(float));

    std::vector<float> other = OtherAttributes(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.attributes);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(other.size() * sizeof(float)), other.data(), GL_STATIC_DRAW);
    constexpr size_t kOtherAttributes = 12 * sizeof(float);  ///< bytes of a vertex in the attributes buffer
    const struct {
        unsigned location;
        int size;
        size_t offset;
    } layout[] = {{kUv, 2, 0}, {kUv2, 2, 8}, {kColour, 4, 16}, {kTangent, 4, 32}};
    for (const auto& attribute : layout)
        FloatAttribute(attribute.location, attribute.size, kOtherAttributes, attribute.offset);

    std::vector<uint32_t> indices;
    buffers.subMeshes.clear();
    for (const auto& list : mesh.subMeshes) {
        MeshBuffers::Range range{uint32_t(indices.size()), 0};
        for (uint32_t index : list)
            if (index < mesh.positions.size()) indices.push_back(index);
        range.count = uint32_t(indices.size()) - range.first;
        // Whole triangles are drawn: 7 kept indices give a count of 6. The seventh stays in the
        // buffer undrawn, and the next range starts after it, at 7. An empty list still gets a
        // range, so range numbers match submesh numbers.
        range.count -= range.count % 3;
        buffers.subMeshes.push_back(range);
    }
    // The element buffer binding is part of the vertex array's state, so this must happen while
    // the array is bound; unbinding the array below keeps later binds from changing it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    buffers.vertexCount = mesh.VertexCount();
}

// Overwrites positions and normals in place. The storage must already have the size of this mesh's
// data, which Upload ensures by comparing vertex counts. The vertex array need not be bound,
// because its attribute pointers go on naming the same buffer.
void Refresh(const Mesh& mesh, MeshBuffers& buffers) {
    std::vector<float> main = PositionsAndNormals(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.positions);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(main.size() * sizeof(float)), main.data());
}

// The extension's names, which the core headers of this GL version do not carry.
constexpr unsigned kMaxAnisotropy = 0x84FE, kMaxAnisotropyLimit = 0x84FF;

/// The device's anisotropic filtering limit; 1 without the extension.
int DeviceAnisotropyLimit() {
    // Asked once and kept for the life of the process, so the first call needs a current context.
    // The extension has to be found before its limit is queried, as GL rejects the unknown enum
    // otherwise.
    static const int kLimit = [] {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i) {
            const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
            if (name && std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0) {
                GLfloat limit = 1;
                glGetFloatv(kMaxAnisotropyLimit, &limit);
                return std::max(1, int(limit));
            }
        }
        return 1;
    }();
    return kLimit;
}

/// Sets the bound texture's anisotropy to what the quality asks for, when it changed.
void ApplyAnisotropy(const Texture& texture, TextureEntry& entry) {
    if (texture.filter != Texture::Filter::Trilinear) return;
    int wanted = AnisotropyLevel(Renderer::Quality().anisotropic, texture.anisoLevel, DeviceAnisotropyLimit());
    if (wanted == entry.anisotropy) return;
    glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, GLfloat(wanted));
    entry.anisotropy = wanted;
}

// Creates a texture from tightly packed RGBA bytes and leaves it bound. With srgb the GPU converts
// colours to linear when sampling; without it the bytes arrive as plain fractions, 128 as about
// 0.502.
unsigned MakeTexture(int width, int height, const uint8_t* pixels, bool srgb, Texture::Filter filter,
                     Texture::Wrap wrap) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    bool mipmaps = filter == Texture::Filter::Trilinear;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    GLint magnify = filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    // A mipmapped minify filter is chosen just when the levels were generated above; with it and
    // no levels the texture would be incomplete and sample as black. Magnifying has no mipmapped
    // mode, so trilinear uses linear there.
    GLint minify = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    GLint mode = wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    return id;
}

}  // namespace

// Returns the mesh's buffers, brought up to date by the cheapest way that fits. An unchanged
// version costs a lookup; the same layout version and vertex count renew positions and normals
// alone; anything else rebuilds. A deforming mesh thus avoids resending its uvs and indices as
// long as its layout version stands still. The reference must not be kept across Collect or
// ReleaseAll, which can erase the entry.
MeshBuffers& Upload(const std::shared_ptr<Mesh>& mesh) {
    MeshEntry& entry = meshes[mesh.get()];
    // A new entry has an expired owner too, so this covers a first upload as well as an address
    // taken over from a dead mesh, whose buffers are deleted first.
    if (entry.owner.expired() || entry.owner.lock() != mesh) {
        if (entry.buffers.vertexArray) DeleteMesh(entry.buffers);
        entry.owner = mesh;
    }
    MeshBuffers& buffers = entry.buffers;
    if (buffers.version == mesh->Version()) return buffers;
    bool positionsOnly = buffers.vertexArray != 0 && buffers.vertexCount == mesh->VertexCount() &&
                         buffers.layoutVersion == mesh->LayoutVersion();
    if (positionsOnly)
        Refresh(*mesh, buffers);
    else
        Build(*mesh, buffers);
    buffers.version = mesh->Version();
    buffers.layoutVersion = mesh->LayoutVersion();
    return buffers;
}

// Returns the GL name for the texture, sending pixels when its version changed. The name is not
// bound on every path, so a caller that wants to sample it has to bind it; the paths that send
// pixels or change anisotropy do replace the active unit's binding.
unsigned Upload(const std::shared_ptr<Texture>& texture) {
    TextureEntry& entry = textures[texture.get()];
    if (entry.owner.expired() || entry.owner.lock() != texture) {
        if (entry.id) glDeleteTextures(1, &entry.id);
        entry = {};
        entry.owner = texture;
    }
    if (entry.version == texture->Version()) {
        // The quality setting can change while the pixels do not, so anisotropy is compared even
        // for an unchanged version.
        if (texture->filter == Texture::Filter::Trilinear &&
            entry.anisotropy !=
                AnisotropyLevel(Renderer::Quality().anisotropic, texture->anisoLevel, DeviceAnisotropyLimit())) {
            glBindTexture(GL_TEXTURE_2D, entry.id);
            ApplyAnisotropy(*texture, entry);
        }
        return entry.id;
    }
    // At the same size the GL name, storage and sampling parameters are kept and the pixels
    // overwritten. Smaller mipmap levels are then generated again, or the texture would show its
    // old picture from afar.
    if (entry.id && entry.width == texture->Width() && entry.height == texture->Height()) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->Pixels());
        if (texture->filter == Texture::Filter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        if (entry.id) glDeleteTextures(1, &entry.id);
        entry.anisotropy = 1;  // a new texture starts unfiltered
        entry.id = MakeTexture(texture->Width(), texture->Height(), texture->Pixels(), texture->srgb, texture->filter,
                               texture->wrap);
        entry.width = texture->Width(), entry.height = texture->Height();
    }
    entry.version = texture->Version();
    glBindTexture(GL_TEXTURE_2D, entry.id);
    ApplyAnisotropy(*texture, entry);
    return entry.id;
}

// Describes one float attribute in the bound vertex array, read from the buffer bound to
// GL_ARRAY_BUFFER at the time of the call; both must be bound beforehand. Stride and offset are in
// bytes.
void FloatAttribute(unsigned location, int components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<void*>(uintptr_t(offset)));
}

// Makes an empty texture to render into and leaves it bound. It has a single level, hence the
// plain linear minify filter, and clamping keeps samples near one edge from blending in the
// opposite one. Its storage is immutable, so another size needs a new texture, as
// Framebuffer::Ensure does.
unsigned NewTargetTexture(unsigned format, int width, int height) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Makes each small built-in texture at its first use and keeps it until ReleaseAll zeroes the
// slot. The enum value indexes both the cache and the colour table, so their orders must agree.
unsigned StockTexture(Stock which) {
    unsigned& id = stock[int(which)];
    if (id) return id;
    const uint8_t colours[4][4] = {{255, 255, 255, 255}, {0, 0, 0, 0}, {128, 128, 255, 255}, {255, 0, 255, 255}};
    if (which == Stock::Missing) {
        // A magenta and black checker: nobody mistakes it for intended art.
        constexpr int kSize = 8;
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Cells are 2 by 2 texels: (0,0) sums to 0 and is magenta, (2,0) sums to 1 and is
                // black, (2,2) sums to 2 and is magenta again.
                bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
                uint8_t* p = &pixels[size_t(y * kSize + x) * 4];
                p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
            }
        id = MakeTexture(kSize, kSize, pixels.data(), false, Texture::Filter::Nearest, Texture::Wrap::Repeat);
        return id;
    }
    uint8_t pixels[16];
    for (int i = 0; i < 4; ++i) std::copy(colours[int(which)], colours[int(which)] + 4, pixels + i * 4);
    id = MakeTexture(2, 2, pixels, false, Texture::Filter::Nearest, Texture::Wrap::Repeat);
    return id;
}

// ---- shader programs ----

namespace {

// Goes in front of every shader source. GLSL wants #version ahead of everything else, so shader
// files must not bring their own, and ES has no default precision for shadow samplers or for
// floats in fragment shaders.
constexpr const char* kPrelude =
    "#version 310 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";

// The fallback draws magenta wherever a shader is missing or broken, with the same inputs as every shader.
constexpr const char* kFallbackVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 6) in mat4 a_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * a_model * vec4(a_position, 1.0); }
)";
constexpr const char* kFallbackFragment = R"(
out vec4 o_colour;
void main() { o_colour = vec4(1.0, 0.0, 1.0, 1.0); }
)";

/// The file's text with `#include "name"` lines replaced by the named files (once each).
std::optional<std::string> ReadWithIncludes(const std::string& file, std::set<std::string>& included,
                                            std::string& missing) {
    std::optional<std::string> text = Resources::ReadText("shaders/" + file);
    if (!text) {
        missing = file;
        return std::nullopt;
    }
    std::string out;
    size_t at = 0;
    while (at < text->size()) {
        size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        at = end + 1;
        // The directive has to start the line; an indented one is passed on as ordinary text. From
        // #include "noise.glsl" the part between the first and last quote is taken, noise.glsl.
        if (line.rfind("#include", 0) == 0) {
            size_t open = line.find('"'), close = line.rfind('"');
            std::string name = open != std::string::npos && close > open ? line.substr(open + 1, close - open - 1) : "";
            // The name is recorded before the file is read, so files that include each other come
            // to an end instead of recursing forever. A repeated include leaves an empty line.
            if (included.insert(name).second) {
                std::optional<std::string> inner = ReadWithIncludes(name, included, missing);
                // The innermost failure has already put its file name in missing, so the error
                // names the file that was not found rather than the one including it.
                if (!inner) return std::nullopt;
                out += *inner;
            }
            out += "\n";
            continue;
        }
        out += line + "\n";
    }
    return out;
}

/// `object` when its compile or link went through; otherwise 0, with the driver's log in `log` and the object deleted.
/// Shaders and programs ask the same questions through functions of their own.
unsigned Kept(unsigned object, GLenum status, void (*getStatus)(GLuint, GLenum, GLint*),
              void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), void (*remove)(GLuint), std::string& log) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return object;
    constexpr GLsizei kLogCapacity = 2048;  ///< characters of the driver's log that are kept
    // Zeroed, so the log reads as empty if the driver writes nothing; longer logs are cut to 2047
    // characters and the terminator.
    char buffer[kLogCapacity] = {};
    getLog(object, kLogCapacity, nullptr, buffer);
    log = buffer;
    remove(object);
    return 0;
}

unsigned Compile(unsigned kind, const std::string& source, std::string& log) {
    unsigned shader = glCreateShader(kind);
    std::string full;
    full.reserve(source.size() + 128);
    // Restarts the driver's line count after the prelude, so line numbers in errors refer to the
    // source text with its includes already expanded.
    full.append(kPrelude).append("#line 1\n").append(source);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return Kept(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, log);
}

unsigned Link(const std::string& vertex, const std::string& fragment, std::string& log) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) return 0;
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader deleted while attached lives on until its program goes, so deleting here leaves the
    // program as the one object to clean up, whether linking worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return Kept(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, log);
}

/// Gives each sampler uniform its own texture unit, in the order the program lists them.
void AssignSamplers(Program& program) {
    GLint count = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i acts on the program in use. It stays in use afterwards.
    glUseProgram(program.id);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, GLuint(i), sizeof name, nullptr, &size, &type, name);
        // Samplers start out at unit 0, and GL refuses to draw when samplers of different types
        // share a unit. Other uniforms take no number: a matrix, a 2D sampler and a cube sampler
        // listed in that order give the samplers units 0 and 1.
        if (type != GL_SAMPLER_2D && type != GL_SAMPLER_CUBE && type != GL_SAMPLER_2D_SHADOW) continue;
        glUniform1i(glGetUniformLocation(program.id, name), unit);
        program.samplers[name] = unit++;
    }
}

/// Reads the `// property NAME KIND VALUES...` lines that head a shader file: the defaults of numeric properties.
void ReadPropertyDefaults(const std::string& source, Program& program) {
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string slashes, keyword, name, kind;
        words >> slashes >> keyword >> name >> kind;
        // The scan covers the whole text, so property lines from included files count too.
        // Textures have no numeric default and are passed over.
        if (slashes != "//" || keyword != "property" || kind == "texture") continue;
        // A float takes one number and a colour or vector four: the line's comment may begin with a number too.
        size_t wanted = kind == "float" ? 1 : 4;
        std::vector<float> values;
        float value = 0;
        while (values.size() < wanted && words >> value) values.push_back(value);
        // A vector with three numbers is dropped whole rather than padded. For a float, "0.5 2 is
        // high" stops after 0.5.
        if (values.size() != wanted) continue;
        if (kind == "colour")
            for (size_t i = 0; i < std::min<size_t>(3, values.size()); ++i) values[i] = SrgbToLinear(values[i]);
        program.defaults.emplace_back(name, values);
    }
}

}  // namespace

// Caches the location by name, including -1 for a uniform the program lacks, so repeated lookups
// do not ask the driver again.
int Program::Uniform(const std::string& name) {
    auto found = uniforms.find(name);
    if (found != uniforms.end()) return found->second;
    int location = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, location);
    return location;
}

Program& LoadProgram(const std::string& name) {
    auto found = programs.find(name);
    if (found != programs.end()) return found->second;
    // The entry is made before building, so a failed shader is cached with its fallback and the
    // error is logged once, not at each request, until ReleaseAll clears the cache.
    Program& program = programs[name];
    std::string missing, log;
    // One set per stage: both may include the same file, and a shared set would leave the fragment
    // shader without it.
    std::set<std::string> includedVertex, includedFragment;
    std::optional<std::string> vertex = ReadWithIncludes(name + ".vert", includedVertex, missing);
    std::optional<std::string> fragment =
        vertex ? ReadWithIncludes(name + ".frag", includedFragment, missing) : std::nullopt;
    if (vertex && fragment) {
        program.id = Link(*vertex, *fragment, log);
        ReadPropertyDefaults(*vertex + *fragment, program);
    }
    if (!program.id) {
        if (!missing.empty())
            Log::Error("Shader '{}' is missing its file shaders/{}: drawing it magenta", name, missing);
        else
            Log::Error("Shader '{}' does not build, drawing it magenta: {}", name, log);
        program.id = Link(kFallbackVertex, kFallbackFragment, log);
        program.fallback = true;
    }
    // Runs for the fallback as well, after the id is final, because sampler units belong to the
    // linked program.
    AssignSamplers(program);
    return program;
}

// Frees the GL objects of meshes and textures that no shared pointer holds any more. This happens
// here and not when the asset dies, since a destructor may run without a current context. Programs
// have no owner and stay until ReleaseAll.
void Collect() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            DeleteMesh(it->second.buffers);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void ReleaseAll() {
    for (auto& [key, entry] : meshes) DeleteMesh(entry.buffers);
    meshes.clear();
    for (auto& [key, entry] : textures) glDeleteTextures(1, &entry.id);
    textures.clear();
    for (auto& [key, program] : programs) glDeleteProgram(program.id);
    programs.clear();
    glDeleteTextures(4, stock);
    // StockTexture takes a nonzero slot for a live texture, so the slots must be cleared for it to
    // make new ones.
    std::fill(std::begin(stock), std::end(stock), 0u);
    // A ComputeKernel loaded earlier now sees a different generation, reports itself as not loaded
    // and stops using its names.
    ++contextGeneration;
}

// Builds a program from a single compute shader. On failure it returns 0 with the reason in log,
// either the missing file or the driver's message. The program is not entered in the cache, so the
// caller deletes it, as ComputeKernel::Release does.
unsigned LinkCompute(const std::string& name, std::string& log) {
    std::string missing;
    std::set<std::string> included;
    std::optional<std::string> source = ReadWithIncludes(name + ".comp", included, missing);
    if (!source) {
        log = "missing its file shaders/" + missing;
        return 0;
    }
    unsigned shader = Compile(GL_COMPUTE_SHADER, *source, log);
    if (!shader) return 0;
    unsigned program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    return Kept(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, log);
}

uint64_t ContextGeneration() { return contextGeneration; }

}  // namespace engine::gpu
