#pragma once

// The renderer's passes over one camera's view, and what they share. Internal to engine/render.

#include <vector>

#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class Material;
class MeshRenderer;

namespace gpu {
struct Program;
struct MeshBuffers;
}  // namespace gpu

/// What every pass of one camera's view reads.
struct ViewContext {
    Mat4 view{1}, projection{1}, viewProjection{1};
    Vec3 cameraPosition{0};
    uint32_t cullingMask = 0xffffffffu;
    float drawDistance = 1000;
    bool shadowsOn = false;
    Mat4 shadowMatrix{1};   ///< world to shadow-map texture space (xy in 0..1, z depth)
    float shadowTexel = 0;  ///< world size of one shadow-map texel, metres
    float shadowSoftness = 1;
    unsigned shadowMap = 0;
    unsigned environment = 0;
    float environmentMips = 1;
    float time = 0;
    FrameStats* stats = nullptr;
};

/// The six planes of a view-projection matrix, each as (normal, distance) with the inside positive.
struct Frustum {
    Vec4 planes[6];
    static Frustum From(const Mat4& viewProjection);
    /// False when the box given by its centre and half size lies wholly outside.
    bool Overlaps(Vec3 centre, Vec3 halfSize) const;
};

/// A world bounding box of a renderer's mesh: centre and half size.
bool WorldBounds(const MeshRenderer& renderer, Vec3& centre, Vec3& halfSize);

/// The renderers a view draws: active, on a layer of the mask, inside the frustum and the draw distance.
std::vector<MeshRenderer*> VisibleRenderers(const ViewContext& view, const Frustum& frustum);

/// Sets the frame uniforms (camera, sun, sky, fog, shadows, environment) on a bound program.
void BindFrameUniforms(gpu::Program& program, const ViewContext& view);
/// Sets a material's properties on a bound program; textures it does not give get neutral stand-ins.
void BindMaterial(gpu::Program& program, const Material& material);
void ApplyRenderState(const Material& material);
/// One instanced draw call of a sub-mesh at several poses with the bound program.
void DrawInstances(gpu::MeshBuffers& buffers, size_t subMesh, const std::vector<Mat4>& models, FrameStats& stats);

namespace passes {
/// Draws the sun's shadow map fitted to the camera's view out to the shadow distance; fills the view's shadow
/// fields. Does nothing when shadows are off.
void Shadows(ViewContext& view, const Camera& camera);
/// Keeps the sky-derived reflection cube map current; returns its GL name and fills the view's environment fields.
void Environment(ViewContext& view);
/// The sky behind everything, drawn at the far plane.
void Sky(const ViewContext& view);
/// Opaque renderers, instanced where mesh and material repeat.
void Opaque(const ViewContext& view, const std::vector<MeshRenderer*>& visible);
/// Transparent renderers back to front, then x-ray materials that show through everything.
void Transparent(const ViewContext& view, const std::vector<MeshRenderer*>& visible);
/// Batched lines and markers, then particles.
void Overlays(const ViewContext& view);
/// The screen's UI triangles over the finished picture, at the given pixel size; `time` (seconds) drives the
/// shaders of UI materials that move.
void Ui(int width, int height, float time, FrameStats& stats);
/// Frees the passes' own GPU objects.
void Release();
void ReleaseShadows();
void ReleaseScene();
void ReleaseSky();
void ReleaseOverlays();
/// Draws one triangle covering the viewport with the bound program.
void FullScreen();
}  // namespace passes

}  // namespace engine
