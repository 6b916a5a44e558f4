#include "content/maps/kit/tunnel.h"

#include <cmath>
#include <vector>

#include "content/maps/kit/flat_quad.h"
#include "content/maps/kit/noise.h"
#include "engine/audio/reverb_zone.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/audio/reverb_zone_trigger.h"
#include "game/world/props/gnome_controller.h"
#include "game/world/weather/rain_entering_tunnel.h"

namespace content::kit {

namespace {

constexpr int kArchSteps = 12;       ///< points across the bore's section, wall foot to wall foot
constexpr float kSectionStep = 6;    ///< metres between sections along the road
constexpr float kBuried = 2.5f;      ///< metres the ridge's foot reaches below the road
constexpr float kLumpiness = 0.12f;  ///< share of the ridge's size its faces stray from a smooth hump
constexpr float kPi = 3.14159265f;
constexpr float kPortalRing = 1.16f;   ///< the concrete ring's outer edge, as a share of the mouth's size
constexpr float kPortalProud = 0.08f;  ///< metres the ring stands out of the rock
constexpr float kMouthDepth = 8;       ///< metres of road a mouth's trigger covers, half outside and half in

/// The bore's section: (across, up) from the left wall's foot over the arch to the right wall's foot.
engine::Vec2 ArchPoint(const TunnelShape& shape, int k) {
    float half = shape.width * 0.5f;
    float spring = std::max(0.5f, shape.height - half);  // height where the walls turn into the arch
    float t = static_cast<float>(k) / kArchSteps;
    if (k == 0) return {-half, -0.2f};
    if (k == kArchSteps) return {half, -0.2f};
    float angle = kPi * (1 - (t - 1.0f / kArchSteps) / (1 - 2.0f / kArchSteps));
    return {std::cos(angle) * half, spring + std::sin(angle) * (shape.height - spring)};
}

/// The ridge's section: the same count of points, from its left foot over its top to its right foot.
engine::Vec2 RidgePoint(const TunnelShape& shape, int k, int section) {
    float t = static_cast<float>(k) / kArchSteps;
    float angle = kPi * (1 - t);
    float lump = 1 + kLumpiness * (Hash01(shape.seed * 977U + static_cast<uint32_t>(section * 31 + k)) - 0.5f) * 2;
    float x = std::cos(angle) * shape.ridgeWidth * 0.5f * lump;
    float y = std::pow(std::sin(angle), 0.6f) * shape.ridgeHeight * lump;
    if (k == 0 || k == kArchSteps) y = -kBuried;
    return {x, y};
}

}  // namespace

std::shared_ptr<engine::Mesh> TunnelMesh(const Road& road, const TunnelShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "tunnel";
    mesh->subMeshes.emplace_back();
    int sections = std::max(1, static_cast<int>(std::ceil(shape.length / kSectionStep)));
    auto place = [&](float distance, engine::Vec2 section) {
        engine::Vec3 at = road.PointAt(distance, section.x);
        at.y = road.HeightAt(distance) + section.y;
        return at;
    };
    auto axis = [&](float distance) { return place(distance, {0, shape.height * 0.5f}); };
    for (int s = 0; s < sections; ++s) {
        float d0 = shape.from + shape.length * static_cast<float>(s) / static_cast<float>(sections);
        float d1 = shape.from + shape.length * static_cast<float>(s + 1) / static_cast<float>(sections);
        for (int k = 0; k < kArchSteps; ++k) {
            engine::Vec3 a = place(d0, ArchPoint(shape, k)), b = place(d0, ArchPoint(shape, k + 1));
            engine::Vec3 c = place(d1, ArchPoint(shape, k)), d = place(d1, ArchPoint(shape, k + 1));
            engine::Vec3 middle = (a + b + c + d) * 0.25f;
            FlatQuad(*mesh, a, b, c, d, axis((d0 + d1) * 0.5f) - middle, shape.bore);
            engine::Vec3 p = place(d0, RidgePoint(shape, k, s)), q = place(d0, RidgePoint(shape, k + 1, s));
            engine::Vec3 r = place(d1, RidgePoint(shape, k, s + 1)), u = place(d1, RidgePoint(shape, k + 1, s + 1));
            engine::Vec3 outer = (p + q + r + u) * 0.25f;
            float layer = outer.y - road.HeightAt(d0);
            engine::Vec4 tint = static_cast<int>(std::floor(layer / 5)) % 3 == 1 ? shape.band : shape.rock;
            FlatQuad(*mesh, p, q, r, u, outer - axis((d0 + d1) * 0.5f), tint);
        }
    }
    // The portals: rock faces between the bore's mouth and the ridge's end.
    for (int end = 0; end < 2; ++end) {
        float d = end == 0 ? shape.from : shape.from + shape.length;
        int section = end == 0 ? 0 : sections;
        engine::Vec3 forward = axis(d + 1) - axis(d - 1);
        engine::Vec3 out = end == 0 ? -forward : forward;
        engine::Vec3 proud = engine::Normalised(out) * kPortalProud;
        for (int k = 0; k < kArchSteps; ++k) {
            engine::Vec2 a = ArchPoint(shape, k), b = ArchPoint(shape, k + 1);
            engine::Vec2 ringA = a * kPortalRing, ringB = b * kPortalRing;
            // A concrete ring frames the mouth, standing a little proud of the rock face.
            FlatQuad(*mesh, place(d, a) + proud, place(d, b) + proud, place(d, ringA) + proud, place(d, ringB) + proud,
                     out, shape.portal);
            FlatQuad(*mesh, place(d, ringA), place(d, ringB), place(d, RidgePoint(shape, k, section)),
                     place(d, RidgePoint(shape, k + 1, section)), out, shape.band);
        }
    }
    mesh->MarkChanged();
    return mesh;
}

namespace {

/// An object standing on the road's centre line at `distance`, its +z along the road.
engine::Object& OnRoad(const Road& road, float distance, float up, const std::string& name, engine::Object& parent) {
    engine::Object& object = engine::NewObject(name, &parent);
    engine::Vec3 at = road.PointAt(distance, 0);
    at.y = road.HeightAt(distance) + up;
    engine::Vec3 ahead = road.PointAt(distance + 1, 0);
    ahead.y = road.HeightAt(distance + 1) + up;
    object.SetPosition(at);
    object.LookAt(ahead);
    return object;
}

engine::BoxCollider& TriggerBox(engine::Object& object, engine::Vec3 size) {
    return object.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(size);
        box.SetTrigger(true);
    });
}

}  // namespace

void TunnelWeather(const Road& road, const TunnelShape& shape, engine::Object& tunnel) {
    float middle = shape.from + shape.length * 0.5f;
    engine::Vec3 bore{shape.width, shape.height, shape.length};
    engine::Object& inside = OnRoad(road, middle, shape.height * 0.5f, "tunnel inside", tunnel);
    // The car's sound rings in the bore while any of it is inside.
    inside.tag = "reverbZone";
    engine::BoxCollider& volume = TriggerBox(inside, bore);
    inside.Add<reverbZoneTrigger>();
    if (shape.gnomeHole) inside.Add<gnomeController>([&](gnomeController& gnome) { gnome.hole = volume; });
    inside.Add<engine::ReverbZone>([&](engine::ReverbZone& room) { room.size = bore; });
    for (float mouth : {shape.from, shape.from + shape.length}) {
        engine::Object& gate = OnRoad(road, mouth, shape.height * 0.5f, "tunnel mouth", tunnel);
        TriggerBox(gate, {shape.width, shape.height, kMouthDepth});
        gate.Add<RainEnteringTunnel>([&](RainEnteringTunnel& entrance) { entrance.target = inside; });
    }
}

void Tunnel(const Road& road, const TunnelShape& shape, std::shared_ptr<engine::Material> material) {
    auto mesh = TunnelMesh(road, shape);
    engine::Object& tunnel = engine::NewObject("tunnel");
    tunnel.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {std::move(material)};
    });
    tunnel.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh); });
    TunnelWeather(road, shape, tunnel);
}

}  // namespace content::kit
