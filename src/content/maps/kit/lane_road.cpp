/*
 * Builds one road piece under the given object: a box collider with a slab drawn over the same
 * box, then the painted lines as a second mesh with no collider, so they add no bumps to the road.
 */
#include "content/maps/kit/lane_road.h"

#include <utility>

#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::kit::laneRoad {

namespace {

void Drawn(engine::Object& root, const char* name, std::shared_ptr<engine::Mesh> mesh,
           std::shared_ptr<engine::Material> look, bool shadows) {
    engine::NewObject(name, &root).Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = {std::move(look)};
        drawn.castShadows = shadows;
    });
}

}  // namespace

void Surface(engine::Object& root, std::shared_ptr<engine::Material> asphalt, std::shared_ptr<engine::Material> paint,
             bool shadows) {
    const float half = HalfWidth();
    const float mid = kSegmentLength / 2;
    const engine::Vec3 size{2 * half, kSlabDepth, kSegmentLength};
    // Half the depth down puts the slab's top at y = 0, and `mid` puts its near end at the origin,
    // so pieces placed 50 metres apart meet end to end.
    const engine::Vec3 centre{0, -kSlabDepth / 2, mid};
    root.Add<engine::BoxCollider>([&](engine::BoxCollider& slab) {
        slab.SetSize(size);
        slab.SetCentre(centre);
    });
    auto slab = std::make_shared<engine::Mesh>();
    MeshBuilder(*slab).Box(size, 0, {centre}).Done();
    Drawn(root, "Slab", slab, std::move(asphalt), shadows);

    auto lines = std::make_shared<engine::Mesh>();
    MeshBuilder line(*lines);
    const float edge = kLaneWidth * EndlesRoad::kLaneX.size() / 2;
    // The paint is 1 cm thick and centred 5 mm up, so its underside rests on the tarmac and its
    // top stands clear of it.
    for (float x : {-edge, edge}) line.Box({0.15f, 0.01f, kSegmentLength}, 0, {{x, 0.005f, mid}});
    // These two rows suit three lanes only: the edge lines move with the size of `kLaneX`, but
    // these stay 1.5 metres from the middle.
    for (float x : {-kLaneWidth / 2, kLaneWidth / 2})
        for (float z = kDashGap / 2; z < kSegmentLength; z += kDashLength + kDashGap)
            line.Box({0.12f, 0.01f, kDashLength}, 0, {{x, 0.005f, z + kDashLength / 2}});
    line.Done();
    Drawn(root, "Lines", lines, std::move(paint), shadows);
}

}  // namespace content::kit::laneRoad
