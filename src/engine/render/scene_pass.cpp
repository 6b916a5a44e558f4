/*
 * Turns the renderers a camera can see into instanced draws. Culling by layer, distance and
 * frustum yields a visible list that the opaque and transparent passes both read. The opaque pass
 * groups repeats freely, since depth testing settles what is in front; the transparent pass sorts
 * far to near and joins neighbours alone. Both end in DrawBatch, which binds program, frame
 * values, material and GL state before DrawInstances issues the call. The frustum test, the bounds
 * and DrawInstances also serve the shadow pass, and one instance buffer is shared by these draws.
 */
#include <GLES3/gl31.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "engine/render/gpu_resources.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/passes.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

// Refilled by each DrawInstances call; 0 means it has not been created yet.
unsigned instanceBuffer = 0;

// Drops alpha, which is not a colour and needs no conversion.
Vec3 Linear(Vec4 srgb) { return {SrgbToLinear(srgb.x), SrgbToLinear(srgb.y), SrgbToLinear(srgb.z)}; }

/// One instanced draw: a sub-mesh with one material, at several poses.
struct Batch {
    // Stands for the whole batch: its drawn mesh and shadow flag apply to each instance. Null
    // marks a batch not filled yet.
    MeshRenderer* first = nullptr;
    const Material* material = nullptr;
    size_t subMesh = 0;
    std::vector<Mat4> models;
};

// Sub-meshes beyond the material list reuse its last entry: with 2 materials, sub-mesh 3 takes
// index 1. The result can be null, and callers skip such a sub-mesh.
const Material* MaterialOf(const MeshRenderer& renderer, size_t subMesh) {
    if (renderer.materials.empty()) return nullptr;
    return renderer.materials[std::min(subMesh, renderer.materials.size() - 1)].get();
}

}  // namespace

// Expects the caller to have a program in use with its uniforms set; here just the geometry and
// poses are bound.
void DrawInstances(gpu::MeshBuffers& buffers, size_t subMesh, const std::vector<Mat4>& models, FrameStats& stats) {
    if (subMesh >= buffers.subMeshes.size() || buffers.subMeshes[subMesh].count == 0) return;
    if (!instanceBuffer) glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(buffers.vertexArray);
    // A vertex array does not record this binding itself; the attributes set below take whichever
    // buffer is bound at that moment, so it must precede them.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replaces the whole store, so draws already issued keep the poses they were given.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(Mat4)), models.data(), GL_STREAM_DRAW);
    for (unsigned column = 0; column < 4; ++column) {
        // A matrix attribute fills four consecutive vec4 slots: the stride is 64 bytes and the
        // columns start at 0, 16, 32 and 48.
        gpu::FloatAttribute(gpu::kModel + column, 4, sizeof(Mat4), sizeof(Vec4) * column);
        // Divisor 1 steps the matrix once per instance; with 0 it would step per vertex.
        glVertexAttribDivisor(gpu::kModel + column, 1);
    }
    const auto& range = buffers.subMeshes[subMesh];
    // The start is passed in bytes: a range whose first index is 300 begins at byte 1200.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(uintptr_t(range.first) * sizeof(uint32_t)), GLsizei(models.size()));
    ++stats.drawCalls;
    // A range of 36 indices at 10 poses counts 120 triangles.
    stats.triangles += int64_t(range.count / 3) * int64_t(models.size());
}

namespace {

// The batch must have a material and a first renderer. glUseProgram comes before the binding calls
// because glUniform writes to the program in use.
void DrawBatch(const ViewContext& view, Batch& batch) {
    gpu::Program& program = gpu::LoadProgram(batch.material->shader);
    glUseProgram(program.id);
    BindFrameUniforms(program, view);
    BindMaterial(program, *batch.material);
    ApplyRenderState(*batch.material);
    glUniform1f(program.Uniform("u_receiveShadows"), batch.first->receiveShadows ? 1.0f : 0.0f);
    gpu::MeshBuffers& buffers = gpu::Upload(batch.first->DrawnMesh());
    DrawInstances(buffers, batch.subMesh, batch.models, *view.stats);
}

}  // namespace

// Reads the six clip planes out of a view-projection matrix. A point is inside when -w <= x <= w,
// and likewise for y and z, so each plane is the w row plus or minus another row, with its normal
// pointing inwards. The near plane, row 3 plus row 2, relies on clip depth running from -1 to 1.
Frustum Frustum::From(const Mat4& m) {
    Frustum frustum;
    Vec4 row[4];
    // Matrices are indexed column first, so a row is gathered across the four columns.
    for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    frustum.planes[0] = row[3] + row[0];
    frustum.planes[1] = row[3] - row[0];
    frustum.planes[2] = row[3] + row[1];
    frustum.planes[3] = row[3] - row[1];
    frustum.planes[4] = row[3] + row[2];
    frustum.planes[5] = row[3] - row[2];
    // Dividing by the normal's length makes plane.w, and so the result of the plane equation, a
    // distance in world units.
    for (Vec4& plane : frustum.planes) plane /= glm::length(Vec3(plane));
    return frustum;
}

// The box is rejected once it lies wholly behind one plane. For normal (0.6, 0, 0.8) and half size
// (1, 2, 1) the reach is 1.4, so a centre 1 behind still overlaps and one 2 behind does not. A box
// near a frustum corner can pass while being outside, which costs a draw but loses no visible
// object.
bool Frustum::Overlaps(Vec3 centre, Vec3 halfSize) const {
    for (const Vec4& plane : planes) {
        Vec3 normal(plane);
        float reach = glm::dot(glm::abs(normal), halfSize);
        if (glm::dot(normal, centre) + plane.w < -reach) return false;
    }
    return true;
}

// On false, centre and halfSize are left untouched.
bool WorldBounds(const MeshRenderer& renderer, Vec3& centre, Vec3& halfSize) {
    if (!renderer.mesh || renderer.mesh->positions.empty()) return false;
    const Mat4& model = renderer.Place().LocalToWorld();
    Vec3 localCentre = (renderer.mesh->BoundsMin() + renderer.mesh->BoundsMax()) * 0.5f;
    Vec3 localHalf = (renderer.mesh->BoundsMax() - renderer.mesh->BoundsMin()) * 0.5f;
    centre = Vec3(model * Vec4(localCentre, 1));
    Mat3 basis(model);
    // Summing the absolute axes gives the world-aligned box around the turned one: half size (2,
    // 1, 1) turned 90 degrees about y becomes (1, 1, 2). Scale is included, as the basis columns
    // carry it.
    halfSize = glm::abs(basis[0]) * localHalf.x + glm::abs(basis[1]) * localHalf.y + glm::abs(basis[2]) * localHalf.z;
    return true;
}

// Entries in the result have a mesh with vertices; the opaque and transparent passes dereference
// it without checking again. Renderers dropped by layer or for lack of a mesh are not counted as
// culled.
std::vector<MeshRenderer*> VisibleRenderers(const ViewContext& view, const Frustum& frustum) {
    std::vector<MeshRenderer*> visible;
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        // Layer 3 is tested against mask value 8.
        if (!(view.cullingMask & (1u << renderer->Owner().Layer()))) continue;
        Vec3 centre, half;
        if (!WorldBounds(*renderer, centre, half)) continue;
        // Distance to the nearest point of the box, not to its centre, so a large object stays
        // while its near side is in range. A centre 100 straight ahead with half depth 30 gives
        // 70; a camera inside the box gives 0.
        float nearest = glm::length(glm::max(glm::abs(centre - view.cameraPosition) - half, Vec3(0)));
        if (nearest > view.drawDistance || !frustum.Overlaps(centre, half)) {
            ++view.stats->culled;
            continue;
        }
        visible.push_back(renderer);
    }
    return visible;
}

// Writes to the program in use, so it has to be current. Values the shader lacks resolve to
// location -1, which glUniform ignores.
void BindFrameUniforms(gpu::Program& program, const ViewContext& view) {
    const Environment& sky = Environment::Current();
    Light* sun = Light::Main();
    // The light's direction points away from the sun, hence the minus. Without a sun the colour is
    // black, but the shader still gets a usable unit direction.
    Vec3 towardSun = sun ? -sun->Direction() : Normalised(Vec3(0.3f, 0.8f, 0.2f));
    Vec3 sunColour = sun ? Linear(sun->colour) * sun->intensity : Vec3(0);
    glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(program.Uniform("u_cameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(program.Uniform("u_sunDirection"), 1, glm::value_ptr(towardSun));
    glUniform3fv(program.Uniform("u_sunColour"), 1, glm::value_ptr(sunColour));
    Vec3 zenith = Linear(sky.zenith) * sky.skyIntensity, horizon = Linear(sky.horizon) * sky.skyIntensity;
    Vec3 ground = Linear(sky.ground) * sky.ambientIntensity;
    glUniform3fv(program.Uniform("u_zenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(program.Uniform("u_horizon"), 1, glm::value_ptr(horizon));
    glUniform3fv(program.Uniform("u_ground"), 1, glm::value_ptr(ground));
    glUniform1f(program.Uniform("u_ambient"), sky.ambientIntensity);
    glUniform2f(program.Uniform("u_fog"), sky.fogDensity, sky.fogHeightFalloff);
    glUniform1f(program.Uniform("u_sunDisk"), sky.sunDiskSize);
    glUniform1f(program.Uniform("u_exposure"), sky.exposure);
    glUniform1f(program.Uniform("u_time"), view.time);
    glUniform1f(program.Uniform("u_shadowsOn"), view.shadowsOn ? 1.0f : 0.0f);
    glUniformMatrix4fv(program.Uniform("u_shadowMatrix"), 1, GL_FALSE, glm::value_ptr(view.shadowMatrix));
    glUniform2f(program.Uniform("u_shadowTexel"), view.shadowTexel, view.shadowSoftness);
    glUniform1f(program.Uniform("u_environmentMips"), view.environmentMips);
    // Not every program samples the shadow map; the stored number is the texture unit its sampler
    // reads.
    if (auto found = program.samplers.find("u_shadowMap"); found != program.samplers.end()) {
        glActiveTexture(GL_TEXTURE0 + unsigned(found->second));
        glBindTexture(GL_TEXTURE_2D, view.shadowMap);
    }
    if (auto found = program.samplers.find("u_environment"); found != program.samplers.end()) {
        glActiveTexture(GL_TEXTURE0 + unsigned(found->second));
        glBindTexture(GL_TEXTURE_CUBE_MAP, view.environment);
    }
}

/// The neutral texture for a sampler a material leaves empty, chosen by its name.
static gpu::Stock StandIn(const std::string& sampler) {
    // The first match wins and case counts: a name with both "Decal" and "Normal" gets the flat
    // normal, while "mask" in lower case falls through to white.
    if (sampler.find("Normal") != std::string::npos) return gpu::Stock::FlatNormal;
    if (sampler.find("Mask") != std::string::npos || sampler.find("Decal") != std::string::npos ||
        sampler.find("Scratch") != std::string::npos || sampler.find("Crack") != std::string::npos)
        return gpu::Stock::Black;
    return gpu::Stock::White;
}

// Binds textures, then shader defaults for what the material leaves unset, then the material's own
// values. The program must already be in use.
void BindMaterial(gpu::Program& program, const Material& material) {
    for (const auto& [sampler, unit] : program.samplers) {
        // Samplers starting with "u_" belong to the frame and were bound by BindFrameUniforms;
        // going on would replace the shadow map with a stock texture.
        if (sampler.rfind("u_", 0) == 0) continue;
        std::shared_ptr<Texture> texture = material.GetTexture(sampler);
        glActiveTexture(GL_TEXTURE0 + unsigned(unit));
        glBindTexture(GL_TEXTURE_2D, texture ? gpu::Upload(texture) : gpu::StockTexture(StandIn(sampler)));
    }
    // Uniforms keep their value in the program between draws, so without the defaults a property
    // this material leaves out would show the previous material's value.
    for (const auto& [property, values] : program.defaults) {
        if (material.Has(property)) continue;
        int location = program.Uniform(property);
        if (location < 0) continue;
        if (values.size() == 1) glUniform1f(location, values[0]);
        if (values.size() == 4) glUniform4fv(location, 1, values.data());
    }
    for (const auto& [property, value] : material.Values()) {
        int location = program.Uniform(property);
        if (location < 0) continue;
        if (const float* number = std::get_if<float>(&value)) {
            glUniform1f(location, *number);
        } else if (const Vec4* vector = std::get_if<Vec4>(&value)) {
            glUniform4fv(location, 1, glm::value_ptr(*vector));
        } else if (const Material::Colour* colour = std::get_if<Material::Colour>(&value)) {
            // Colours are converted to linear light with alpha kept as it is, while a plain Vec4
            // above is uploaded unchanged.
            Vec3 linear = Linear(colour->srgb);
            glUniform4f(location, linear.x, linear.y, linear.z, colour->srgb.w);
        }
    }
}

// GL state persists between draws, so both sides of each switch are set explicitly and nothing
// leaks from the previous material.
void ApplyRenderState(const Material& material) {
    switch (material.cull) {
        case Material::Cull::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case Material::Cull::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case Material::Cull::None:
            glDisable(GL_CULL_FACE);
            break;
    }
    switch (material.blend) {
        case Material::Blend::Opaque:
            glDisable(GL_BLEND);
            break;
        case Material::Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target's coverage is kept: source alpha 0.5
            // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::Blend::Premultiplied:
            glEnable(GL_BLEND);
            // The colour already carries its alpha, so multiplying by it again would darken the
            // edges.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::Blend::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    glDepthMask(material.depthWrite ? GL_TRUE : GL_FALSE);
    // With the depth test off GL writes no depth either, so depthWrite has no effect on these
    // materials.
    if (material.alwaysOnTop) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a further layer on exactly the same surface still shows.
        glDepthFunc(GL_LEQUAL);
    }
}

namespace passes {

void ReleaseScene() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    // Zero makes the next DrawInstances create a new buffer.
    instanceBuffer = 0;
}

void Opaque(const ViewContext& view, const std::vector<MeshRenderer*>& visible) {
    // Group repeats of one mesh, sub-mesh and material into one instanced draw; order by shader to save switches.
    struct Key {
        // Compared by text, not by address, so different materials naming the same shader end up
        // next to each other.
        const std::string* shader;
        const Material* material;
        const Mesh* mesh;
        size_t subMesh;
        // Part of the key because DrawBatch sets it once for the whole batch.
        bool receiveShadows;
        bool operator<(const Key& o) const {
            return std::tie(*shader, material, mesh, subMesh, receiveShadows) <
                   std::tie(*o.shader, o.material, o.mesh, o.subMesh, o.receiveShadows);
        }
    };
    std::map<Key, Batch> batches;
    for (MeshRenderer* renderer : visible) {
        for (size_t subMesh = 0; subMesh < renderer->mesh->subMeshes.size(); ++subMesh) {
            const Material* material = MaterialOf(*renderer, subMesh);
            // Exactly what is skipped here for its blend or alwaysOnTop is picked up by
            // Transparent; the two conditions must stay complementary, or a surface is drawn twice
            // or not at all.
            if (!material || material->blend != Material::Blend::Opaque || material->alwaysOnTop) continue;
            Key key{&material->shader, material, renderer->DrawnMesh().get(), subMesh, renderer->receiveShadows};
            Batch& batch = batches[key];
            // A key seen for the first time yields an empty batch. A hundred copies of a mesh with
            // two sub-meshes end as two draws of 100 instances.
            if (!batch.first) batch = {renderer, material, subMesh, {}};
            batch.models.push_back(renderer->Place().LocalToWorld());
        }
    }
    for (auto& [key, batch] : batches) DrawBatch(view, batch);
}

namespace {

struct SortedItem {
    // Lower values are drawn earlier.
    float order;
    Batch batch;
};

/// Draws sorted items in their order, running neighbours of one mesh, sub-mesh and material together as one
/// instanced draw: instances are drawn in sequence, so the blend comes out as it would item by item. A tiled water
/// surface is one draw this way.
void DrawInOrder(const ViewContext& view, std::vector<SortedItem>& items) {
    Batch run;
    for (SortedItem& item : items) {
        Batch& next = item.batch;
        // Compares with the current run alone: A, A, B, A makes three draws, since pulling the
        // last A forward would blend it beneath B.
        bool joins = run.first && run.material == next.material && run.subMesh == next.subMesh &&
                     run.first->DrawnMesh() == next.first->DrawnMesh() &&
                     run.first->receiveShadows == next.first->receiveShadows;
        if (joins) {
            // Items arrive with exactly one pose, so the front is the whole list.
            run.models.push_back(next.models.front());
            continue;
        }
        if (run.first) DrawBatch(view, run);
        run = std::move(next);
    }
    // The last run has no successor to flush it.
    if (run.first) DrawBatch(view, run);
}

}  // namespace

void Transparent(const ViewContext& view, const std::vector<MeshRenderer*>& visible) {
    using Item = SortedItem;
    std::vector<Item> blended, onTop;
    for (MeshRenderer* renderer : visible) {
        Vec3 centre, half;
        // The result needs no check, because the visible list holds just renderers with bounds.
        WorldBounds(*renderer, centre, half);
        float distance = glm::length(centre - view.cameraPosition);
        for (size_t subMesh = 0; subMesh < renderer->mesh->subMeshes.size(); ++subMesh) {
            const Material* material = MaterialOf(*renderer, subMesh);
            if (!material) continue;
            Batch batch{renderer, material, subMesh, {renderer->Place().LocalToWorld()}};
            // Far first; the material's queue breaks near-ties (a decal over its glass).
            float order = -distance + float(material->queue) * 0.001f;
            // One queue step weighs as much as a millimetre of distance. At 10 m with queue 3000
            // the order is -7; at 10.0005 m with queue 3001 it is -6.9995, so the second is drawn
            // later although it is farther. alwaysOnTop is tested first, so an opaque material
            // with that flag lands here too.
            if (material->alwaysOnTop)
                onTop.push_back({order, std::move(batch)});
            else if (material->blend != Material::Blend::Opaque)
                blended.push_back({order, std::move(batch)});
        }
    }
    auto byOrder = [](const Item& a, const Item& b) { return a.order < b.order; };
    // A stable sort leaves ties in list order, so sub-meshes of one renderer with equal queues
    // keep their sequence.
    std::stable_sort(blended.begin(), blended.end(), byOrder);
    std::stable_sort(onTop.begin(), onTop.end(), byOrder);
    DrawInOrder(view, blended);
    DrawInOrder(view, onTop);
    // The last material may have left depth writes or testing off, or blending on; later passes
    // start from the plain state.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

}  // namespace passes

}  // namespace engine
