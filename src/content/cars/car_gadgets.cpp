/*
 * Builds two add-on parts as child objects under a car's root, with meshes made in code. The
 * antenna goes through shared templates: its segment and tip are registered by path once, then
 * looked up and handed to an Antenna component along with the segment count and pool key. The
 * spoiler is built directly, since its meshes depend on the width passed in, and a
 * SpoilerSpeedAnimator on their common parent gets a list of poses by speed.
 */
#include "content/cars/car_gadgets.h"

#include <memory>

#include "content/shapes/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/gadgets/antenna.h"
#include "game/level/gadgets/spoiler_speed_animator.h"

namespace content {

using namespace engine;

namespace {

// Nine segments of 0.085 m, end to end, make a whip about 0.77 m long.
constexpr int kAntennaSegments = 9;
constexpr float kSegmentLength = 0.085f;  ///< m
constexpr float kSegmentRadius = 0.004f;  ///< m
constexpr float kTipRadius = 0.011f;      ///< m
const char* const kSegmentPath = "gadgets/antenna segment";
const char* const kTipPath = "gadgets/antenna tip";
const char* const kPoolKey = "whip antenna";

constexpr float kWingDepth = 0.28f;       ///< m front to back
constexpr float kWingThickness = 0.035f;  ///< m
constexpr float kStrutHeight = 0.16f;     ///< m
constexpr float kStrutInset = 0.2f;       ///< m in from each end of the wing

std::shared_ptr<Material> Satin(Vec4 colour, float metallic) {
    auto material = std::make_shared<Material>("standard");
    material->SetColor("_Color", colour);
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Glossiness", 0.55f);
    return material;
}

void Draw(Object& object, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
    object.Add<MeshRenderer>([&](MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {material};
    });
}

/// The segment and tip templates, registered the first time an antenna is asked for.
void RegisterAntennaParts() {
    // Both templates are registered together, so finding the segment is enough to know the tip
    // exists too.
    if (Resources::FindTemplate(kSegmentPath)) return;
    auto rod = std::make_shared<Mesh>();
    // Raised by half its length so that the rod's foot, not its middle, sits at the template's
    // origin.
    MeshBuilder(*rod).Cylinder(kSegmentRadius, kSegmentLength, 6, {.at = {0, kSegmentLength / 2, 0}}).Done();
    auto ball = std::make_shared<Mesh>();
    MeshBuilder(*ball).Sphere(kTipRadius, 8).Done();
    auto black = Satin({0.05f, 0.05f, 0.06f, 1}, 0.6f);
    // The captures are by value: the shared pointers keep mesh and material alive after this
    // function returns, and rods made from the template share them.
    Resources::RegisterTemplate(kSegmentPath, [rod, black](Object& root) {
        root.name = "antenna segment";
        Draw(NewObject("rod", &root), rod, black);
    });
    Resources::RegisterTemplate(kTipPath, [ball, black](Object& root) {
        root.name = "antenna tip";
        Draw(NewObject("ball", &root), ball, black);
    });
}

}  // namespace

void AddWhipAntenna(Object& car, Vec3 at) {
    // Has to come before the lookups below, which find the templates by path.
    RegisterAntennaParts();
    Object& base = NewObject("antenna", &car);
    base.SetLocalPosition(at);
    base.Add<Antenna>([&](Antenna& made) {
        made._antennaSegmentPrefab = Resources::FindTemplate(kSegmentPath);
        made._antennaTopperPrefab = Resources::FindTemplate(kTipPath);
        made._antennaBase = base;
        made._segmentCount = kAntennaSegments;
        made._segmentIdentifier = kPoolKey;
    });
}

void AddActiveSpoiler(Object& car, Vec3 at, float width) {
    Object& wing = NewObject("active spoiler", &car);
    wing.SetLocalPosition(at);
    auto blade = std::make_shared<Mesh>();
    MeshBuilder(*blade)
        .Box({width, kWingThickness, kWingDepth}, kWingThickness * 0.4f, {.at = {0, kStrutHeight, 0}})
        .Done();
    auto struts = std::make_shared<Mesh>();
    // Strut centres lie at plus and minus (width / 2 - 0.2): a 1.4 m wing has them at -0.5 and
    // 0.5. A width of 0.4 or less would bring them together or swap them over.
    MeshBuilder(*struts)
        .Box({0.03f, kStrutHeight, 0.08f}, 0, {.at = {-width / 2 + kStrutInset, kStrutHeight / 2, 0}})
        .Box({0.03f, kStrutHeight, 0.08f}, 0, {.at = {width / 2 - kStrutInset, kStrutHeight / 2, 0}})
        .Done();
    Draw(NewObject("blade", &wing), blade, Satin({0.08f, 0.08f, 0.09f, 1}, 0.2f));
    Draw(NewObject("struts", &wing), struts, Satin({0.3f, 0.3f, 0.32f, 1}, 0.9f));
    using Ease = SpoilerSpeedAnimator::SpoilerEase;
    wing.Add<SpoilerSpeedAnimator>([](SpoilerSpeedAnimator& made) {
        // Offsets are from the raised pose, where the blade's centre is 0.16 above the mounting
        // point. The first phase lowers it by 0.16 * 0.8 = 0.128, to 0.032; changing the strut
        // height changes this drop with it.
        made.phases = {
            {.speed = 0, .localPositionOffset = {0, -kStrutHeight * 0.8f, 0}},  // folded into the boot lid
            {.speed = 70,
             .localPositionOffset = {0, 0, 0},
             .localRotationOffset = {-4, 0, 0},
             .ease = Ease::EaseOutBounce},
            {.speed = 140, .localPositionOffset = {0, 0.05f, 0}, .localRotationOffset = {-10, 0, 0}},
        };
    });
}

}  // namespace content
