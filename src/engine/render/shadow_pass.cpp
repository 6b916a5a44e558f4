#include <GLES3/gl31.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "engine/render/camera.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/passes.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

constexpr float kCasterReach = 80;     ///< metres behind the fitted area towards the sun that still cast
constexpr float kSlopeBias = 2.0f;     ///< polygon offset factor against acne on slanted faces
constexpr float kConstantBias = 4.0f;  ///< polygon offset units

unsigned shadowTexture = 0, shadowFramebuffer = 0;
int shadowSize = 0;

void EnsureMap(int size) {
    if (size == shadowSize && shadowTexture) return;
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    shadowTexture = gpu::NewTargetTexture(GL_DEPTH_COMPONENT24, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    shadowSize = size;
}

/// The sphere around the camera's view from its near plane out to `distance`: its size does not change as the
/// camera turns, so the fitted map does not swim.
void ViewSlice(const Camera& camera, float distance, Vec3& centre, float& radius) {
    float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    float tanX = tanY * camera.Aspect();
    float cornerSlope2 = tanX * tanX + tanY * tanY;
    // The centre along the view axis that puts the near and far corners at equal distance.
    float near = camera.nearPlane, far = distance;
    float along = std::min(far, 0.5f * (near + far) * (1 + cornerSlope2));
    Vec3 farCorner(tanX * far, tanY * far, far);
    radius = glm::length(farCorner - Vec3(0, 0, along));
    const Transform& place = camera.Place();
    centre = place.Position() + place.Forward() * along;
}

}  // namespace

namespace passes {

void Shadows(ViewContext& view, const Camera& camera) {
    const RenderQuality& quality = Renderer::Quality();
    Light* sun = Light::Main();
    view.shadowsOn = false;
    if (!quality.shadows || !sun || !sun->shadows || quality.shadowDistance <= 0) return;
    int size = std::clamp(quality.shadowResolution, 256, 8192);
    EnsureMap(size);

    Vec3 centre;
    float radius;
    ViewSlice(camera, std::min(quality.shadowDistance, camera.farPlane), centre, radius);
    Vec3 direction = Normalised(sun->Direction());
    Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAtLH(Vec3(0), direction, up);
    // Snap the centre to whole texels in the light's view so that edges stay put while the camera moves.
    float texel = 2 * radius / float(size);
    Vec3 lightCentre = Vec3(lightView * Vec4(centre, 1));
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;
    Mat4 projection =
        glm::orthoLH_NO(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius, lightCentre.y + radius,
                        lightCentre.z - radius - kCasterReach, lightCentre.z + radius);
    Mat4 lightViewProjection = projection * lightView;

    Frustum frustum = Frustum::From(lightViewProjection);
    std::map<std::pair<const Mesh*, size_t>, std::pair<MeshRenderer*, std::vector<Mat4>>> casters;
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->castShadows || !(view.cullingMask & (1u << renderer->Owner().Layer()))) continue;
        Vec3 boxCentre, half;
        if (!WorldBounds(*renderer, boxCentre, half) || !frustum.Overlaps(boxCentre, half)) continue;
        ++view.stats->shadowCasters;
        for (size_t subMesh = 0; subMesh < renderer->mesh->subMeshes.size(); ++subMesh) {
            const auto& materials = renderer->materials;
            const Material* material =
                materials.empty() ? nullptr : materials[std::min(subMesh, materials.size() - 1)].get();
            if (material && (material->blend != Material::Blend::Opaque || material->alwaysOnTop)) continue;
            auto& entry = casters[{renderer->DrawnMesh().get(), subMesh}];
            entry.first = renderer;
            entry.second.push_back(renderer->Place().LocalToWorld());
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // open meshes (the ground, thin panels) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kConstantBias);
    gpu::Program& program = gpu::LoadProgram("shadow");
    glUseProgram(program.id);
    glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (auto& [key, entry] : casters)
        DrawInstances(gpu::Upload(entry.first->DrawnMesh()), key.second, entry.second, *view.stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    view.stats->pixels += int64_t(size) * size;

    // Clip space to texture space: xy and depth from -1..1 to 0..1.
    Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    view.shadowMatrix = toTexture * lightViewProjection;
    view.shadowTexel = texel;
    view.shadowSoftness = sun->shadowSoftness;
    view.shadowMap = shadowTexture;
    view.shadowsOn = true;
}

void ReleaseShadows() {
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    shadowTexture = shadowFramebuffer = 0;
    shadowSize = 0;
}

}  // namespace passes

}  // namespace engine
