#include "content/cars/wheel_rims.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"
#include "content/shapes/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gadgets/tire_deformation.h"
#include "game/shell/catalogue/wheels_type_data.h"
#include "game/softbody/tyres/deform_tire.h"

using engine::Mesh;
using engine::Vec3;

namespace content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRimShare = 0.64f;               ///< of the tyre's radius, the rim's
constexpr float kSaloonRim = 0.32f * kRimShare;  ///< metres: designs give spoke widths for this rim
constexpr float kSaloonTyreRadius = 0.32f;
constexpr float kSaloonTyreWidth = 0.215f;
constexpr float kTreadShoulder = 0.03f;  ///< metres from a tyre's edge to where its flat tread begins
constexpr float kSplit = 7;              ///< degrees between the halves of a doubled spoke
constexpr int kOcclusionSize = 32;       ///< pixels of a rim's occlusion picture

std::shared_ptr<Mesh> NewWheelMesh(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->subMeshes.resize(SurfaceCount);
    return mesh;
}

/// Dark at the hub and under the spokes' roots, light at the lip.
std::shared_ptr<engine::Texture> OcclusionOf(const RimDesign& design) {
    auto texture = std::make_shared<engine::Texture>(kOcclusionSize, kOcclusionSize);
    texture->srgb = false;
    for (int y = 0; y < kOcclusionSize; ++y)
        for (int x = 0; x < kOcclusionSize; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / kOcclusionSize * 2 - 1;
            float v = (static_cast<float>(y) + 0.5f) / kOcclusionSize * 2 - 1;
            float radius = std::min(1.0f, std::sqrt(u * u + v * v));
            float light = (design.dish ? 0.45f : 0.6f) + 0.4f * radius;
            auto level = static_cast<uint32_t>(std::lround(std::clamp(light, 0.0f, 1.0f) * 255));
            texture->SetPixel(x, y, level << 24 | level << 16 | level << 8 | 0xffu);
        }
    texture->Apply();
    return texture;
}

}  // namespace

const std::vector<RimDesign>& RimDesigns() {
    // clang-format off
    static const std::vector<RimDesign> designs = {
        // road: five, four, six and eight spokes
        {5, 0.05f, 8}, {4, 0.07f, 6}, {6, 0.045f, 8}, {8, 0.03f, 10},
        // sport: split spokes, a steep seven, a fine ten
        {5, 0.03f, 10, 0, true}, {6, 0.028f, 10, 0, true}, {7, 0.04f, 14}, {10, 0.022f, 12},
        // off-road: deep dishes with broad spokes
        {6, 0.07f, 4, 0, false, true}, {8, 0.06f, 4, 0, false, true}, {5, 0.08f, 4, 0, false, true},
        {4, 0.1f, 2, 0, false, true},
        // turbine: many twisted blades
        {12, 0.03f, 6, 35}, {16, 0.022f, 6, 40}, {9, 0.04f, 8, 30}, {20, 0.016f, 4, 20},
        // luxury: fine split spokes and a bold three
        {10, 0.02f, 10, 0, true}, {7, 0.026f, 10, 0, true}, {14, 0.018f, 8}, {3, 0.09f, 12},
        // truck: dishes, split or not
        {8, 0.065f, 3, 0, false, true}, {10, 0.05f, 3, 0, false, true}, {6, 0.04f, 3, 0, true, true},
    };
    // clang-format on
    return designs;
}

const std::vector<TyreDesign>& TyreDesigns() {
    static const std::vector<TyreDesign> designs = {
        // road: the tyre every car is built with
        {},
        // sport: square shoulders, a red ring
        {.shoulder = 0.015f, .bulge = 0.002f, .band = {0.78f, 0.08f, 0.06f, 1}, .bandFrom = 0.55f, .bandTo = 0.66f},
        // all-terrain: round shoulders, three deep rings across the tread, raised grey lettering
        {.shoulder = 0.04f,
         .bulge = 0.009f,
         .grooves = 3,
         .grooveDepth = 0.014f,
         .rubber = {0.09f, 0.09f, 0.09f, 1},
         .gloss = 0.15f,
         .band = {0.42f, 0.42f, 0.4f, 1},
         .bandFrom = 0.5f,
         .bandTo = 0.62f},
        // low profile: taut straight sidewalls, a soft sheen
        {.shoulder = 0.01f, .bulge = 0, .rubber = {0.05f, 0.05f, 0.055f, 1}, .gloss = 0.45f},
        // whitewall
        {.band = {0.93f, 0.92f, 0.88f, 1}, .bandFrom = 0.25f, .bandTo = 0.75f},
        // heavy duty: broad shoulders and four rings, a yellow ring
        {.shoulder = 0.035f,
         .bulge = 0.012f,
         .grooves = 4,
         .grooveDepth = 0.016f,
         .grooveWidth = 0.01f,
         .gloss = 0.12f,
         .band = {0.9f, 0.72f, 0.1f, 1},
         .bandFrom = 0.58f,
         .bandTo = 0.66f},
    };
    return designs;
}

int TyreSetOf(int rimDesign) {
    // The rim designs come in families, in catalogue order; each family's tyre set has the family's number.
    static const int kFamilySizes[] = {4, 4, 4, 4, 4, 3};
    int first = 0;
    for (int family = 0; family < static_cast<int>(std::size(kFamilySizes)); ++family) {
        if (rimDesign >= first && rimDesign < first + kFamilySizes[family]) return family;
        first += kFamilySizes[family];
    }
    return 0;
}

engine::Vec3 RimFit(float radius, float width) {
    float across = radius / kSaloonTyreRadius;
    return {width / kSaloonTyreWidth, across, across};
}

std::shared_ptr<Mesh> MakeTyre(float r, float w) { return MakeTyre(TyreDesigns()[0], r, w); }

std::shared_ptr<Mesh> MakeTyre(const TyreDesign& design, float r, float w) {
    const float rimR = r * kRimShare;
    auto tyre = NewWheelMesh("tyre");
    // A rounded tread and sidewalls down to the rim, with the design's rings cut round the tread.
    std::vector<engine::Vec2> profile = {{rimR, -w / 2},
                                         {r - 0.03f, -w / 2 - design.bulge},
                                         {r - 0.008f, -w / 2 + 0.01f},
                                         {r, -w / 2 + design.shoulder}};
    const float tread = w - 2 * design.shoulder;
    for (int groove = 1; groove <= design.grooves; ++groove) {
        float middle = -w / 2 + design.shoulder + tread * static_cast<float>(groove) / (design.grooves + 1);
        float half = design.grooveWidth / 2;
        for (engine::Vec2 point : {engine::Vec2(r, middle - half), engine::Vec2(r - design.grooveDepth, middle - half),
                                   engine::Vec2(r - design.grooveDepth, middle + half), engine::Vec2(r, middle + half)})
            profile.push_back(point);
    }
    for (engine::Vec2 point : {engine::Vec2(r, w / 2 - design.shoulder), engine::Vec2(r - 0.008f, w / 2 - 0.01f),
                               engine::Vec2(r - 0.03f, w / 2 + design.bulge), engine::Vec2(rimR, w / 2)})
        profile.push_back(point);
    MeshBuilder(*tyre, SurfaceCount).Slot(TrimSurface).Lathe(profile, 48).Done();
    return tyre;
}

namespace {

/// The tyre's colour, with the design's ring on both sidewalls.
std::shared_ptr<engine::Texture> SidewallPicture(const TyreDesign& design) {
    // The lathe's v runs along the profile, a point per step: the sidewalls are its first and its last step.
    constexpr int kHeight = 256;
    const int steps = 7 + 4 * design.grooves;
    auto picture = std::make_shared<engine::Texture>(4, kHeight);
    auto pack = [](engine::Vec4 c) {
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return byte(c.x) << 24 | byte(c.y) << 16 | byte(c.z) << 8 | 0xffu;
    };
    for (int y = 0; y < kHeight; ++y) {
        float v = (static_cast<float>(y) + 0.5f) / kHeight;
        float fromRim = std::min(v, 1 - v) * static_cast<float>(steps);  // across a sidewall: 0 at the rim, 1 out
        bool ring = design.band.w > 0 && fromRim >= design.bandFrom && fromRim <= design.bandTo;
        for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, pack(ring ? design.band : design.rubber));
    }
    picture->Apply();
    return picture;
}

}  // namespace

std::shared_ptr<Mesh> MakeRim(const RimDesign& design, float r, float w) {
    const float rimR = r * kRimShare;
    auto rim = NewWheelMesh("rim");
    MeshBuilder builder(*rim, SurfaceCount);
    // The lip and the barrel; a dish has a broader lip and its spokes set further in.
    float lipInner = design.dish ? 0.74f : 0.86f;
    float face = design.dish ? w / 2 - 0.06f : w / 2 - 0.035f;
    builder.Slot(PaintSurface)
        .Lathe({{rimR * lipInner, w / 2 - 0.04f}, {rimR, w / 2 - 0.01f}, {rimR * 0.97f, w / 2 - 0.005f}}, 40)
        .Lathe({{rimR, -w / 2 + 0.01f}, {rimR, w / 2 - 0.01f}}, 40);
    float width = design.spokeWidth * rimR / kSaloonRim;
    int halves = design.doubled ? 2 : 1;
    for (int k = 0; k < design.spokes; ++k)
        for (int half = 0; half < halves; ++half) {
            float split = design.doubled ? (half == 0 ? -kSplit : kSplit) / 2 : 0;
            float angle = 360.0f * static_cast<float>(k) / static_cast<float>(design.spokes) + split;
            float radians = angle * kPi / 180;
            Vec3 middle(face, std::cos(radians) * rimR * 0.55f, std::sin(radians) * rimR * 0.55f);
            builder.Box({0.025f, rimR * 0.8f, width}, 0, {.at = middle, .euler = {-angle, design.twist, design.lean}});
        }
    builder.Done();
    return rim;
}

namespace {

// How the soft tyres give. Pumped up, the car's weight flattens a saloon's tread by about 1.5 cm; flat, the tread
// folds under the rim over a hand's length and the sidewalls bulge beside it.
constexpr TireDeformation::DeformationData kPumpedUp{
    .m_colliderRadius = 0.85f, .m_sensorInflate = 0.3f, .m_radialStiffness = 220000};
constexpr TireDeformation::DeformationData kFlat{
    .m_colliderRadius = 0.7f, .m_sensorInflate = 0.4f, .m_radialStiffness = 45000};

// Where a kerb or a pole dents the tread: nodes round the tyre every 15 degrees, the tread's set a probe's reach in
// from the rubber so that a dent starts where something meets its surface, the sidewalls' held at the rim.
constexpr int kTreadNodesPerRing = 16;
constexpr float kTreadNodeInset = 0.1f;  ///< metres, the reach of a tread node's probe

void AddTreadNodes(engine::Object& tyre) {
    tyre.Add<DeformTire>([](DeformTire& made) {
        made.countLine = kTreadNodesPerRing;
        made.radius = kSaloonTyreRadius;
        made.sideRadius = kSaloonTyreRadius * kRimShare;
        made.wheelWidth = (kSaloonTyreWidth / 2 - kTreadShoulder) / kSaloonTyreRadius;
        made.sideWidth = kSaloonTyreWidth / 2 / kSaloonTyreRadius;
        made.addRadiusVal = kTreadNodeInset;
        made.rangeNode = kTreadNodeInset;
        made.probeRadius = kTreadNodeInset;
        made.BuildNodes();
    });
}

/// "softWheels/tire" + `set`: the set's tyre drawn in rubber, squashed by the wheel it is given to.
void RegisterSoftTyre(int set) {
    engine::Resources::RegisterTemplate(bodyMesh::kSoftTyrePath + std::to_string(set), [set](engine::Object& root) {
        root.name = "soft tyre";
        engine::MeshRenderer& drawn = root.Add<engine::MeshRenderer>([set](engine::MeshRenderer& made) {
            made.mesh = MakeTyre(TyreDesigns()[static_cast<size_t>(set)], kSaloonTyreRadius, kSaloonTyreWidth);
            made.materials = MakeCarMaterials(CarDescription{}).wheel;
        });
        root.Add<TireDeformation>([&](TireDeformation& tyre) {
            tyre.m_tireOk = kPumpedUp;
            tyre.m_tireFlat = kFlat;
            tyre.rubberRend = drawn;
        });
        AddTreadNodes(root);
    });
}

}  // namespace

namespace {

/// Every rim design at the saloon's size with its occlusion picture, made once: every set offers all of them.
struct RimModels {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<engine::Texture>> occlusion;
};
const RimModels& AllRims() {
    static const RimModels rims = [] {
        RimModels made;
        for (const RimDesign& design : RimDesigns()) {
            made.meshes.push_back(MakeRim(design, kSaloonTyreRadius, kSaloonTyreWidth));
            made.occlusion.push_back(OcclusionOf(design));
        }
        return made;
    }();
    return rims;
}

}  // namespace

void RegisterWheelSets() {
    for (size_t set = 0; set < TyreDesigns().size(); ++set) {
        const int n = static_cast<int>(set);
        engine::Resources::Register<engine::Material>(WheelsTypeData::RubberPath(n), [set] {
            const TyreDesign& design = TyreDesigns()[set];
            auto rubber = std::make_shared<engine::Material>("standard");
            rubber->name = "rubber " + std::to_string(set);
            rubber->SetColor("_Color", {1, 1, 1, 1});
            rubber->SetTexture("_MainTex", SidewallPicture(design));
            rubber->SetFloat("_Glossiness", design.gloss);
            return rubber;
        });
        engine::Resources::Register<WheelsTypeData>(WheelsTypeData::Path(n), [set, n] {
            auto wheels = std::make_shared<WheelsTypeData>();
            wheels->_rubbers.push_back(MakeTyre(TyreDesigns()[set], kSaloonTyreRadius, kSaloonTyreWidth));
            wheels->_rims = AllRims().meshes;
            wheels->_aoTexture = AllRims().occlusion;
            wheels->RubberMaterial = WheelsTypeData::RubberPath(n);
            return wheels;
        });
    }
}

void RegisterSoftTyres() {
    for (size_t set = 0; set < TyreDesigns().size(); ++set) RegisterSoftTyre(static_cast<int>(set));
}

}  // namespace content
