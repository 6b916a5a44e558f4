/*
 * Builds a flat grid mesh once, then in each active frame lets the car press on a height field,
 * steps that field and writes it into the mesh. `resting_` skips the stepping and writing while
 * the water is still. A press gets past it in the same frame, and `Flatten` clears it to force one
 * more write.
 */
#include "game/world/water/water_ripples.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

void waterRipples::OnCreate() {
    field_ = RippleField(side, spacing);
    auto* renderer = Owner().Get<engine::MeshRenderer>();
    if (!renderer) return;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "soft water";
    int n = field_.cells;
    float half = field_.Side() / 2;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            engine::Vec3 at(static_cast<float>(x) * spacing - half, 0, static_cast<float>(z) * spacing - half);
            mesh->positions.push_back(at);
            mesh->normals.emplace_back(0, 1, 0);
            mesh->uvs.emplace_back(at.x, at.z);
        }
    auto& triangles = mesh->subMeshes.emplace_back();
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // `b` is the next point along x and `c` the next row in z. The order a, c, b faces +y
            // like the vertex normals; swapping two indices would turn the face over.
            auto a = static_cast<uint32_t>(z * n + x), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    mesh->MarkChanged();
    renderer->mesh = std::move(mesh);
}

void waterRipples::Flatten() {
    field_.Flatten();
    resting_ = false;  // the mesh is written flat once more
}

bool waterRipples::PressByCar() {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::RigidBody* car = level ? level->CarBody() : nullptr;
    if (!car) return false;
    engine::Vec3 centre = Owner().InverseTransformPoint(car->Position());
    if (std::abs(centre.y) > carReach) return false;
    // By default this adds 1.5 m of hull and 1.3 m of axle reach, so a car whose centre is up to
    // 2.8 m past the edge can still press with its nearer end.
    float half = field_.Side() / 2 + hullRadius + axleReach;
    if (std::abs(centre.x) > half || std::abs(centre.z) > half) return false;
    engine::Vec3 velocity = car->Velocity();
    float speed = std::hypot(velocity.x, velocity.z);
    // A car bobbing in still water still stirs it a little.
    speed = std::max(speed, 1.0f);
    // Taken in the piece's frame, so the two pressing points follow the car's heading however the
    // tile is turned.
    engine::Vec3 forward = Owner().InverseTransformPoint(car->Owner().TransformPoint({0, 0, axleReach})) - centre;
    for (float end : {-1.0f, 1.0f}) {
        engine::Vec3 at = centre + forward * end;
        PushRipples(field_, {at.x, at.z}, hullRadius, speed, depthPerSpeed, deepest);
    }
    return true;
}

void waterRipples::OnFrame() {
    bool pressed = PressByCar();
    if (resting_ && !pressed) return;
    StepRipples(field_, settings, engine::Time::Delta());
    auto* renderer = Owner().Get<engine::MeshRenderer>();
    if (renderer && renderer->mesh && renderer->mesh->VertexCount() == field_.cells * field_.cells) {
        WriteRipples(field_, {&renderer->mesh->positions, &renderer->mesh->normals});
        renderer->mesh->MarkChanged(true);
    }
    // A pressing car keeps the piece awake however small the ripples are.
    resting_ = !pressed && field_.Largest() < restBelow;
    if (resting_) field_.Flatten();
}
