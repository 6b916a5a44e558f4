/*
 * Builds one wheel's skid strip and rewrites its mesh whenever a pair of vertices is added.
 * OnFrame passes the ground contact to LayPair, or breaks the strip when there is none. LayPair
 * checks distance and ground, finds the two edges by ray casts, appends to the arrays of the Skid,
 * trims the oldest vertices and rebuilds the triangles. Those arrays, apart from the triangles,
 * run in step: one index means the same vertex in all of them.
 */
#include "game/kitcar/effects/kit_skid_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_car_controller.h"

void KitSkidController::OnStart() {
    mf = std::make_shared<engine::Mesh>();
    mf->name = Owner().name + " skid strip";
    mf->subMeshes.resize(1);
    mr = &Owner().Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mf;
        if (m) renderer.materials = {m};
        renderer.castShadows = false;
    });
    // The first pair is measured from the spot a radius below the wheel's centre, so it is laid
    // only after the contact has moved more than `length` from there.
    if (wc) lastPointedPosition = wc->Owner().Position() - engine::Vec3(0, wc->radius, 0);
}

void KitSkidController::OnFrame() {
    engine::WheelHit hit;
    if (!initializeComplate || !wc || !wc->GetGroundHit(hit)) {
        BreakStrip();
        return;
    }
    LayPair(hit.point);
}

void KitSkidController::BreakStrip() {
    const size_t count = sd.unconnecteds.size();
    // Marks the newest pair, so no quad joins it to the next one. Calling this again while the
    // wheel stays in the air changes nothing.
    if (count > 1) sd.unconnecteds[count - 1] = sd.unconnecteds[count - 2] = true;
}

// Needs `wc` to be set, which OnFrame checks before it calls.
bool KitSkidController::LayPair(engine::Vec3 point) {
    KitCarController* car = mainScript.Get();
    if (!car || glm::distance(point, lastPointedPosition) <= length) return false;
    engine::WheelHit hit;
    wc->GetGroundHit(hit);
    const std::string ground = hit.collider ? hit.collider->Material().name : std::string();
    const GroundMaterial* material = FindGround(car->GroundMaterials, ground);
    if (!material || !material->EnableSkidMarks) return false;
    // Set before the edges are searched: when a ray finds nothing, the next try comes only after
    // another `length` of travel.
    lastPointedPosition = point;

    const engine::Transform& wheel = wc->Owner();
    // Half the angle the tyre's width spans seen from the wheel's centre. Width 0.3 and radius 0.3
    // give atan(0.5), about 26.6 degrees, so on flat ground a radius below, the rays land 0.15 m
    // to either side.
    const float phi = std::atan((width / 2) / wc->radius);
    engine::RigidBody* body = wc->AttachedBody();
    engine::Vec3 along = body ? Owner().InverseTransformDirection(body->Velocity()) : engine::Vec3(0);
    // A standing car has no direction to normalise, so the wheel's forward serves as the axis.
    along = glm::length(along) > 1e-5f ? glm::normalize(along) : wheel.Forward();
    const engine::Vec3 down = -wheel.Up();
    engine::Vec3 edges[2];
    for (int side = 0; side < 2; ++side) {
        const engine::Vec3 ray = glm::angleAxis(side == 0 ? -phi : phi, along) * down;
        engine::RaycastHit found;
        // An edge over nothing (the tyre on a kerb's lip, over a drop) would lay its point at the origin and
        // stretch the strip across the map: that pair is left out and the strip broken there.
        if (!engine::Physics::RaycastPast(body, wheel.Position(), ray, found, engine::Physics::kNoLimit,
                                          wc->groundMask)) {
            BreakStrip();
            return false;
        }
        edges[side] = found.point + engine::Vec3(0, height, 0);
    }
    // Sideways slip narrows the part of the texture used: a slip of 2 gives u from 0.2 to 0.8
    // instead of 0 to 1.
    const float slide = std::abs(hit.sidewaysSlip) / 10;
    // Rounded down to steps of 1/255: an average of 0.5 gives 127 / 255.
    const float alpha = std::floor(std::clamp(car->wheelProperties.skidData.avg * 255, 0.0f, 255.0f)) / 255;
    sd.verticies.insert(sd.verticies.end(), {edges[0], edges[1]});
    sd.uvs.insert(sd.uvs.end(), {{slide, 0}, {1 - slide, 0}});
    sd.unconnecteds.insert(sd.unconnecteds.end(), {false, false});
    sd.colors.insert(sd.colors.end(), 2, engine::Vec4(0, 0, 0, alpha));
    // The limit counts vertices, so 100 keeps 50 pairs, and an even number keeps the pairs whole.
    // The arrays must lose the same count from the front, or flags and colours would slip to other
    // vertices.
    const auto keep = static_cast<size_t>(std::max(maxSection, 0));
    if (sd.verticies.size() > keep) {
        const auto drop = static_cast<std::ptrdiff_t>(sd.verticies.size() - keep);
        sd.verticies.erase(sd.verticies.begin(), sd.verticies.begin() + drop);
        sd.unconnecteds.erase(sd.unconnecteds.begin(), sd.unconnecteds.begin() + drop);
        sd.colors.erase(sd.colors.begin(), sd.colors.begin() + drop);
        sd.uvs.erase(sd.uvs.begin(), sd.uvs.begin() + drop);
    }
    if (sd.verticies.size() > 4) {
        // Trimming shifts the indices, so the list is built anew. Six vertices give quads from 0
        // and 2, unless the pair a quad starts from is flagged.
        sd.tris.clear();
        for (size_t i = 0; i + 4 <= sd.verticies.size(); i += 2) {
            if (sd.unconnecteds[i]) continue;
            const auto a = static_cast<uint32_t>(i);
            sd.tris.insert(sd.tris.end(), {a, a + 2, a + 1, a + 2, a + 3, a + 1});
        }
    }
    WriteMesh();
    return true;
}

void KitSkidController::WriteMesh() {
    if (!mf) return;
    mf->positions = sd.verticies;
    mf->uvs = sd.uvs;
    mf->colors = sd.colors;
    mf->subMeshes.assign(1, sd.tris);
    mf->normals.assign(sd.verticies.size(), engine::Vec3(0, 1, 0));
    // The vertex count may have changed, so no tangents of an earlier strip are left behind.
    mf->tangents.clear();
    mf->MarkChanged();
    // Set again on each write, so a change of `m` shows with the next pair.
    if (engine::MeshRenderer* renderer = mr.Get(); renderer && m) renderer->materials = {m};
}
