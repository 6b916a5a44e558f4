/*
 * Draws a light's flare as a small mesh of quads rebuilt in front of the camera, and scales a
 * flare's brightness by camera distance. Each late frame the light is projected into picture
 * coordinates, tested against the picture's bounds and by a raycast, and the result moves the fade
 * level shown_. Only when something is to be seen are the quads laid out again from that same
 * picture position. The distance component writes the flare's brightness in its frame step, and
 * the flare uses it for both size and strength.
 */
#include "game/level/effects/lens_flare.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "framework/ui/layout/get_screen.h"
#include "game/layers/game_layers.h"

namespace {

constexpr float kLensDistance = 1;     ///< metres in front of the camera the pieces are drawn
constexpr float kBlockedShort = 0.3f;  ///< metres short of the light that a hit still counts as the light
constexpr int kSpotPixels = 64;        ///< across the soft spot's picture
constexpr int kFlareQueue = 100;       ///< after every other transparent thing
/// What can hide a light: the world, not the player's own car (whose hull and parts would blind the driver's
/// view through the windscreen) nor scratch or node colliders.
constexpr engine::LayerMask kOccluders = ~gameLayers::kCarLayers;

/// A round spot that is bright in its middle and falls smoothly to nothing at its rim.
std::shared_ptr<engine::Material> SoftSpot() {
    // Holds the material weakly: flares share one while any of them keeps it, and the next call
    // after the last release builds a new one. The holder itself is allocated and never freed, so
    // it has no destructor to run at exit.
    static std::weak_ptr<engine::Material>& shared = *new std::weak_ptr<engine::Material>;
    if (std::shared_ptr<engine::Material> made = shared.lock()) return made;
    auto picture = std::make_shared<engine::Texture>(kSpotPixels, kSpotPixels);
    picture->name = "lens flare spot";
    picture->wrap = engine::Texture::Wrap::Clamp;
    picture->srgb = false;
    for (int y = 0; y < kSpotPixels; ++y)
        for (int x = 0; x < kSpotPixels; ++x) {
            // Samples at pixel centres, so the spot is symmetric: x = 0 gives about -0.984 and x =
            // 63 gives about 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / kSpotPixels * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kSpotPixels * 2 - 1;
            // Corners lie further than 1 from the middle and would go negative; the clamp keeps
            // them black. Halfway out, fall is 0.5 and its square gives level 64 of 255.
            float fall = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            auto level = static_cast<uint32_t>(std::lround(255 * fall * fall));
            picture->SetPixel(x, y, level | level << 8 | level << 16 | 0xFFu << 24);
        }
    picture->Apply();
    auto material = std::make_shared<engine::Material>("unlit");
    material->name = "lens flare";
    material->blend = engine::Material::Blend::Additive;
    material->depthWrite = false;
    material->cull = engine::Material::Cull::None;
    material->queue = kFlareQueue;
    material->SetTexture("_MainTex", picture);
    shared = material;
    return material;
}

}  // namespace

bool LensFlare::Project(engine::Vec3 light, engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 right, engine::Vec3 up,
                        float tanHalfHeight, float aspect, engine::Vec2& onPicture) {
    engine::Vec3 toLight = light - eye;
    float depth = glm::dot(toLight, forward);
    // Also keeps the divisions below from a zero or negative depth; onPicture is left as it was.
    if (depth <= 0) return false;
    // With depth 10, tanHalfHeight 0.5 and aspect 2, a light 5 to the right lands at 5 / (10 * 0.5
    // * 2) = 0.5, halfway from the middle to the right edge.
    onPicture = {glm::dot(toLight, right) / (depth * tanHalfHeight * aspect),
                 glm::dot(toLight, up) / (depth * tanHalfHeight)};
    return true;
}

void LensFlare::OnStart() {
    if (!material) material = SoftSpot();
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->name = "lens flare";
    mesh_->subMeshes.resize(1);
    // A root of its own: the quads are laid in world space each frame, wherever the light's object stands.
    engine::Object& drawn = engine::NewObject(Owner().name + " flare");
    renderer_ = drawn.Add<engine::MeshRenderer>([&](engine::MeshRenderer& made) {
        made.mesh = mesh_;
        made.materials = {material};
        made.castShadows = false;
    });
    // Hidden until a late frame finds the light in view, since the mesh is still empty.
    renderer_->SetEnabled(false);
}

// Each time it is switched on the flare fades in from nothing instead of resuming at its old
// level.
void LensFlare::OnEnable() { shown_ = 0; }

void LensFlare::OnDisable() {
    if (engine::MeshRenderer* drawn = renderer_.Get()) drawn->SetEnabled(false);
}

// The drawn object is not a child of this one, so it has to be destroyed here or it would outlive
// the flare.
void LensFlare::OnDestroy() {
    if (engine::MeshRenderer* drawn = renderer_.Get()) engine::Destroy(drawn->Owner());
}

bool LensFlare::Visible(const engine::Camera& camera, engine::Vec2& onPicture) const {
    const engine::Transform& lens = camera.Place();
    float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    if (!Project(Place().Position(), lens.Position(), lens.Forward(), lens.Right(), lens.Up(), tanHalf, camera.Aspect(),
                 onPicture))
        return false;
    // This limit is exactly where the edge fade reaches 0, so nothing still showing is cut off,
    // and lights outside it cost no raycast.
    if (std::max(std::abs(onPicture.x), std::abs(onPicture.y)) > 1 + edgeMargin) return false;
    engine::Vec3 toLight = Place().Position() - lens.Position();
    float distance = glm::length(toLight);
    engine::RaycastHit hit;
    return !engine::Physics::Raycast(lens.Position(), toLight, hit, distance - kBlockedShort, kOccluders);
}

void LensFlare::OnLateFrame() {
    engine::MeshRenderer* drawn = renderer_.Get();
    engine::Camera* camera = framework::GetScreen::FindCamera();
    if (!drawn || !camera) return;
    engine::Vec2 onPicture(0);
    bool visible = Visible(*camera, onPicture);
    // Unscaled time keeps the fade running at its own pace when game time is slowed or stopped. At
    // 0.12 s, a 0.03 s frame moves it by a quarter; a fadeSeconds of 0 makes it a single step.
    float step = fadeSeconds > 0 ? engine::Time::UnscaledDelta() / fadeSeconds : 1;
    shown_ = std::clamp(shown_ + (visible ? step : -step), 0.0f, 1.0f);
    // Near the picture's edge the flare thins out rather than vanishing at once.
    float edge = std::max(std::abs(onPicture.x), std::abs(onPicture.y));
    // With a margin of 0.1, a light at 1.05 gives (1.1 - 1.05) / 0.1 = 0.5, and anything up to 1
    // gives full strength. Build repeats this formula, so the two must change together.
    float inside = edgeMargin > 0 ? std::clamp((1 + edgeMargin - edge) / edgeMargin, 0.0f, 1.0f) : 1;
    bool show = shown_ * inside > 0 && visible;
    drawn->SetEnabled(show);
    if (show) Build(*camera, onPicture);
}

void LensFlare::Build(const engine::Camera& camera, engine::Vec2 onPicture) {
    const engine::Transform& lens = camera.Place();
    float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // Half the size of the picture at the drawing distance: it turns -1..1 picture coordinates
    // into metres, so a piece on the light covers it exactly on screen.
    float halfHeight = kLensDistance * tanHalf, halfWidth = halfHeight * camera.Aspect();
    engine::Vec3 centre = lens.Position() + lens.Forward() * kLensDistance;
    float edge = std::max(std::abs(onPicture.x), std::abs(onPicture.y));
    float strength = shown_ * (edgeMargin > 0 ? std::clamp((1 + edgeMargin - edge) / edgeMargin, 0.0f, 1.0f) : 1);
    mesh_->positions.clear();
    mesh_->uvs.clear();
    mesh_->colors.clear();
    mesh_->normals.clear();
    std::vector<uint32_t>& triangles = mesh_->subMeshes[0];
    triangles.clear();
    for (const Element& element : elements) {
        // A light at 0.6 puts a piece with along 1.5 at 0.6 * -0.5 = -0.3, on the far side of the
        // middle.
        engine::Vec2 at = onPicture * (1 - element.along);
        engine::Vec3 middle = centre + lens.Right() * (at.x * halfWidth) + lens.Up() * (at.y * halfHeight);
        float radius = element.size * halfHeight * brightness;
        // Strength scales the alpha too, so the next line sets it back to 1 and the fade acts
        // through the colour alone.
        engine::Vec4 tint = element.tint * colour * (strength * brightness);
        tint.w = 1;
        // Taken before the four corners are added, as the triangle indices count from it.
        auto first = static_cast<uint32_t>(mesh_->positions.size());
        for (engine::Vec2 corner :
             {engine::Vec2(-1, -1), engine::Vec2(1, -1), engine::Vec2(1, 1), engine::Vec2(-1, 1)}) {
            mesh_->positions.push_back(middle + (lens.Right() * corner.x + lens.Up() * corner.y) * radius);
            mesh_->uvs.push_back(corner * 0.5f + engine::Vec2(0.5f));
            mesh_->colors.push_back(tint);
            mesh_->normals.push_back(-lens.Forward());
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh_->MarkChanged();
}

float LensFlareReduceBrightByDistance::BrightnessAt(float distance) const {
    // A maxDistance of 0 or less counts as far away everywhere, which avoids the division and
    // gives minBrightness. With the defaults, 64 m gives 0.5 and so 2.4 - 0.8 * 0.5 = 2.0.
    float far = maxDistance > 0 ? std::clamp(distance / maxDistance, 0.0f, 1.0f) : 1;
    return maxBrightness + (minBrightness - maxBrightness) * far;
}

void LensFlareReduceBrightByDistance::OnStart() {
    if (!lensFlare) lensFlare = Owner().Get<LensFlare>();
    engine::Camera* camera = framework::GetScreen::FindCamera();
    if (!camera) {
        engine::Log::Error("No Main Camera found in the scene!");
        return;
    }
    // The camera is looked up just this once, unlike in LensFlare; without one at start, OnFrame
    // leaves the brightness alone.
    cameraTransform = &camera->Place();
}

void LensFlareReduceBrightByDistance::OnFrame() {
    LensFlare* flare = lensFlare.Get();
    engine::Transform* lens = cameraTransform.Get();
    if (!flare || !lens) return;
    // Overwrites the flare's brightness every frame, so a value set elsewhere does not last while
    // this runs.
    flare->brightness = BrightnessAt(glm::length(lens->Position() - Place().Position()));
}
