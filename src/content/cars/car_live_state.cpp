#include "content/cars/car_live_state.h"

#include <cmath>

#include "content/cars/car_rigid_parts.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/copy_pos_between.h"
#include "game/damage/visuals/gas_tank.h"
#include "game/damage/visuals/siren_flares.h"
#include "game/damage/visuals/stop_rotation.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gadgets/wheels_phys.h"
#include "game/softbody/collision/simulate_single.h"
#include "packages/drive/car_wheel.h"

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

constexpr float kFlareSize = 0.34f;    ///< metres across the glow behind a tail lamp
constexpr float kFlareBehind = 0.03f;  ///< metres behind the lamp's face
constexpr int kDirtMaskSize = 128;     ///< texels
constexpr float kDirtBlotch = 9;       ///< blotches across the texture
constexpr int kWheels = 4;
constexpr float kPopUpOpenDegrees = 50;               ///< how far a pop-up lamp's pod rises
const engine::Vec4 kSirenRed{2.2f, 0.08f, 0.05f, 1};  ///< linear, past white so that it reads in daylight
const engine::Vec4 kSirenBlue{0.1f, 0.35f, 2.6f, 1};  ///< linear
constexpr float kSirenDarkShare = 0.12f;              ///< of the lit colour, on an unlit lens
constexpr float kSirenHaloShare = 0.45f;              ///< of the lit colour, on the halo
constexpr float kSirenHaloSize = 1.1f;                ///< metres across
constexpr float kSirenLensGrowth = 1.03f;             ///< the lit lens just covers the dark one

/// Blotchy, uneven dirt: a few octaves of smooth value noise in red.
std::shared_ptr<engine::Texture> DirtMask() {
    static const std::shared_ptr<engine::Texture> mask = [] {
        auto texture = std::make_shared<engine::Texture>(kDirtMaskSize, kDirtMaskSize);
        texture->name = "dirt mask";
        texture->srgb = false;
        auto hash = [](int x, int y) {
            uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
        };
        auto noise = [&](float x, float y, int period) {
            int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
            float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
            fx = fx * fx * (3 - 2 * fx);
            fy = fy * fy * (3 - 2 * fy);
            auto at = [&](int i, int j) {
                return hash((i % period + period) % period, (j % period + period) % period);
            };
            float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
            float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
            return top + (bottom - top) * fy;
        };
        for (int y = 0; y < kDirtMaskSize; ++y)
            for (int x = 0; x < kDirtMaskSize; ++x) {
                float u = static_cast<float>(x) / kDirtMaskSize * kDirtBlotch;
                float v = static_cast<float>(y) / kDirtMaskSize * kDirtBlotch;
                int period = static_cast<int>(kDirtBlotch);
                float value = 0.55f * noise(u, v, period) + 0.3f * noise(u * 2, v * 2, period * 2) +
                              0.15f * noise(u * 4, v * 4, period * 4);
                float dirt = std::clamp((value - 0.25f) * 1.8f, 0.0f, 1.0f);
                uint32_t red = static_cast<uint32_t>(std::lround(dirt * 255));
                texture->SetPixel(x, y, (red << 24) | 0xff);
            }
        texture->Apply();
        return texture;
    }();
    return mask;
}

/// A soft round glow, brightest in the middle, in the alpha-free form additive blending wants.
constexpr int kFlareTexels = 64;

std::shared_ptr<engine::Texture> FlareTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        constexpr int kSize = kFlareTexels;
        auto made = std::make_shared<engine::Texture>(kSize, kSize);
        made->name = "brake flare";
        made->wrap = engine::Texture::Wrap::Clamp;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float fall = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                uint32_t level = static_cast<uint32_t>(std::lround(fall * fall * 255));
                made->SetPixel(x, y, (level << 24) | (level << 16) | (level << 8) | 0xff);
            }
        made->Apply();
        return made;
    }();
    return texture;
}

/// The middle of the tail lamps' faces on one side of the car (`side` -1 left, 1 right), in the car's frame, from
/// whichever parts carry them.
Vec3 TailLampCentre(const CarGeometry& geometry, float side) {
    Vec3 sum(0);
    int count = 0;
    for (const CarPart& part : geometry.parts) {
        const engine::Mesh& mesh = *part.mesh;
        if (mesh.subMeshes.size() <= static_cast<size_t>(TailLampSurface)) continue;
        for (uint32_t index : mesh.subMeshes[TailLampSurface]) {
            Vec3 at = part.origin + mesh.positions[index];
            if (at.x * side <= 0) continue;
            sum += at;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : Vec3(0);
}

/// A glow quad `size` metres across facing backwards, dark until something lights it.
Object& Flare(Object& parent, const std::string& name, Vec3 at, float size = kFlareSize) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "flare";
    float h = size * 0.5f;
    mesh->positions = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->normals = std::vector<Vec3>(4, Vec3(0, 0, -1));
    mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
    mesh->MarkChanged();
    std::shared_ptr<engine::Material> glow = GlowMaterial("flare");
    Object& flare = engine::NewObject(name, &parent);
    flare.SetLocalPosition(at - Vec3(0, 0, kFlareBehind));
    flare.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {glow};
        renderer.castShadows = false;
    });
    return flare;
}

/// Every object of the car whose name starts with `prefix`, in hierarchy order.
std::vector<Object*> Named(Object& root, const std::string& prefix) {
    std::vector<Object*> found;
    root.ForEachInTree([&](Object& object) {
        if (object.name.rfind(prefix, 0) == 0) found.push_back(&object);
    });
    return found;
}

/// The colour's light scaled by `share`, its alpha kept.
engine::Vec4 Dimmed(engine::Vec4 colour, float share) {
    return {colour.x * share, colour.y * share, colour.z * share, colour.w};
}

/// One lamp of a light bar flashing: its lens lit and a halo around it that reads from any side.
Object& SirenGlow(Object& lamp, engine::Vec4 colour) {
    Object& glow = engine::NewObject("siren glow", &lamp);
    if (engine::MeshRenderer* cover = lamp.Get<engine::MeshRenderer>()) {
        auto lit = std::make_shared<engine::Material>("unlit");
        lit->name = "siren lens lit";
        lit->SetColor("_Color", colour);
        Object& lens = engine::NewObject("siren lens", &glow);
        lens.SetLocalScale(Vec3(kSirenLensGrowth));
        lens.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
            renderer.mesh = cover->mesh;
            renderer.materials = std::vector<std::shared_ptr<engine::Material>>(cover->materials.size(), lit);
            renderer.castShadows = false;
        });
    }
    // Three crossed quads: the halo shows from ahead, from the side and from above.
    const Vec3 turns[] = {{0, 0, 0}, {0, 90, 0}, {90, 0, 0}};
    for (const Vec3& turn : turns) {
        Object& halo = Flare(glow, "siren halo", Vec3(0, 0, kFlareBehind), kSirenHaloSize);
        halo.SetLocalEulerAngles(turn);
        halo.Get<engine::MeshRenderer>()->materials[0]->SetColor("_Color", Dimmed(colour, kSirenHaloShare));
    }
    return glow;
}

/// A car whose body style gives it a light bar has lamps named "siren lamp ..." under one holder: red on the left,
/// blue on the right, their lenses dark until the siren flashes them.
void WireSiren(Object& root) {
    std::vector<Object*> lamps = Named(root, "siren lamp");
    if (lamps.empty() || !lamps.front()->Parent()) return;
    std::vector<Object*> glows;
    for (Object* lamp : lamps) {
        bool left = lamp->name.back() == 'L';
        engine::Vec4 colour = left ? kSirenRed : kSirenBlue;
        if (engine::MeshRenderer* cover = lamp->Get<engine::MeshRenderer>())
            for (size_t slot = 0; slot < cover->materials.size(); ++slot)
                cover->OwnMaterial(slot).SetColor("_Color", Dimmed(colour, kSirenDarkShare));
        Object& glow = SirenGlow(*lamp, colour);
        glow.SetActive(false);
        glows.push_back(&glow);
    }
    lamps.front()->Parent()->Add<sirenFlares>([&](sirenFlares& siren) {
        for (Object* glow : glows) siren.sirens.emplace_back(glow);
    });
}

/// Pop-up head lamps are pods named "popup lamp L" and "popup lamp R", hinged at their origin, whose mesh shows
/// lamp glass in the lamp slot once open.
void WirePopUpLamps(bodyMesh& state, Object& root, const CarMaterials& materials) {
    std::vector<Object*> pods = Named(root, "popup lamp ");
    if (pods.size() != 2) return;
    state.haveMovebleLights = true;
    // The pods are hinged at their rear edge: a turn the negative way about x lifts their lamp faces to the road.
    state.isLightsUp = false;
    state.lightsOpenValueMin = -kPopUpOpenDegrees;
    state.idLightsMat = LampSurface;
    state.openLightsMat = materials.list[LampSurface];
    state.defLightsMat = materials.list[TrimSurface];
    for (Object* pod : pods) {
        state.movebleLight.emplace_back(pod);
        state.lightsRend.emplace_back(pod->GetInChildren<engine::MeshRenderer>(true));
    }
}

/// A solid axle's beam rides between its two drawn wheels, tilts as one of them rides up and stands them square
/// to itself; it goes with either wheel when that one is torn off, and comes back with the repair.
void WireAxleBeams(Object& root, Object& parts) {
    Object* mounts = root.Find("Wheel Colliders");
    Object* models = root.Find("Wheel Models");
    if (!mounts || !models || mounts->ChildCount() < kWheels || models->ChildCount() < kWheels) return;
    for (bool front : {true, false}) {
        Object* beam = parts.Find(AxleBeamName(front));
        if (!beam) continue;
        int left = front ? 0 : 2, right = left + 1;
        beam->Add<copyPosBetween>([&](copyPosBetween& copier) {
            copier.beam = *beam;
            copier.p1 = models->Child(left);
            copier.p2 = models->Child(right);
            copier.wheels = {mounts->Child(left).Get<drive::CarWheel>(), mounts->Child(right).Get<drive::CarWheel>()};
            copier.replaceWheelCamber = true;
            copier.scaleMultiplier = true;
        });
        for (int wheel : {left, right})
            if (simulateSingle* node = mounts->Child(wheel).Get<simulateSingle>()) node->suspensionWholePart = *beam;
    }
}

/// The fuel tank under the floor: its own copy of the trim, so that its fuel's level and slosh stay its own.
void WireGasTank(Object& parts) {
    Object* tank = parts.Find("gasTank");
    engine::MeshRenderer* drawn = tank ? tank->Get<engine::MeshRenderer>() : nullptr;
    if (!drawn) return;
    drawn->OwnMaterial(0);
    tank->Add<gasTank>([&](gasTank& fuel) { fuel.mesh = drawn; });
}

}  // namespace

void AddLiveState(Object& root, const CarGeometry& geometry, const CarMaterials& materials) {
    Object* body = root.Find("Car/Chassis/Shell/Parts/body");
    Object* chassis = root.Find("Car/Chassis");
    if (!body || !chassis) return;
    std::shared_ptr<engine::Material> paint = materials.list[PaintSurface];
    paint->SetTexture("_DirtMask", DirtMask());
    Object& left = Flare(*chassis, "bleft", TailLampCentre(geometry, -1));
    Object& right = Flare(*chassis, "bright", TailLampCentre(geometry, 1));

    wheelsPhys& wheelSet = root.Add<wheelsPhys>([](wheelsPhys& set) { set.discSlot = TrimSurface; });
    if (Object* wheels = root.Find("Wheel Models"))
        for (Object* wheel : wheels->Children()) {
            if (Object* calliper = wheel->Find("Tire/calliper")) calliper->Add<stopRotation>();
            if (Object* tyre = wheel->Find("Tire/rubber")) wheelSet.rubbers.emplace_back(tyre);
            if (Object* rim = wheel->Find("Tire/rim")) wheelSet.rimPhys.emplace_back(rim->Get<engine::MeshRenderer>());
            Object* disc = wheel->Find("Tire/disc");
            engine::MeshRenderer* drawn = disc ? disc->Get<engine::MeshRenderer>() : nullptr;
            if (drawn && static_cast<int>(wheelSet.wheels.size()) < kWheels) wheelSet.wheels.emplace_back(drawn);
        }
    body->Add<bodyMesh>([&](bodyMesh& state) {
        state.bodyMat = paint;
        state.glassBodyMat = materials.list[GlassSurface];
        state.glassFrontMat = materials.windscreen[GlassSurface];
        state.rimsMat = materials.wheel[PaintSurface];
        state.rubberMat = materials.wheel[TrimSurface];
        state.tailLampMat = materials.list[TailLampSurface];
        state.plateMat = materials.list[PlateSurface];
        state.backlights = {left.Get<engine::MeshRenderer>(), right.Get<engine::MeshRenderer>()};
        WirePopUpLamps(state, root, materials);
    });
    WireSiren(root);
    if (Object* parts = body->Parent()) {
        WireAxleBeams(root, *parts);
        WireGasTank(*parts);
    }
}

std::shared_ptr<engine::Material> GlowMaterial(const std::string& name) {
    auto glow = std::make_shared<engine::Material>("unlit");
    glow->name = name;
    glow->blend = engine::Material::Blend::Additive;
    glow->depthWrite = false;
    glow->cull = engine::Material::Cull::None;
    glow->SetColor("_Color", {0, 0, 0, 1});
    glow->SetTexture("_MainTex", FlareTexture());
    return glow;
}

}  // namespace content
