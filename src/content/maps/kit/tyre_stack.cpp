#include "content/maps/kit/tyre_stack.h"

#include <memory>
#include <string>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/prop_batch.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/common/world_trigger_layer.h"
#include "game/world/props/tires_move.h"

namespace content::kit {

namespace {

constexpr float kTyreRadius = 0.34f;  ///< metres
constexpr float kTyreHeight = 0.24f;  ///< metres: the tread's width, as the tyre lies flat
constexpr float kHoleRadius = 0.2f;   ///< metres: the rim's hole, seen from above
constexpr float kTyreMass = 9;        ///< kg of a worn car tyre
constexpr float kZoneMargin = 2.5f;   ///< metres round the stack where a coming car sets the tyres free
constexpr int kRows = 2;
constexpr int kTreadSides = 14;
const engine::Vec4 kRubber{0.07f, 0.07f, 0.08f, 1};
const engine::Vec4 kHole{0.02f, 0.02f, 0.02f, 1};
const engine::Vec4 kPaintedBand{0.92f, 0.92f, 0.9f, 1};  ///< every other layer is painted, as barriers are

/// Every tyre of every stack shares this look, so that each kind is one instanced draw.
const std::shared_ptr<engine::Material>& TyreLook() {
    static const std::shared_ptr<engine::Material> look = PropLook(0.15f);
    return look;
}

std::shared_ptr<engine::Mesh> TyreShape(bool painted) {
    PropBatch batch(painted ? "painted tyre" : "tyre", TyreLook(), false);
    size_t first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh()).Cylinder(kTyreRadius, kTyreHeight, kTreadSides);
    batch.Tint(first, painted ? kPaintedBand : kRubber);
    first = batch.Mesh().positions.size();
    // Standing a hair proud of the tread, so that it never flickers against the tyre's top.
    MeshBuilder(batch.Mesh()).Cylinder(kHoleRadius, kTyreHeight + 0.01f, kTreadSides);
    batch.Tint(first, kHole);
    return batch.Finish();
}

}  // namespace

engine::Object& TyreStackDevice(const TyreStack& stack) {
    static std::shared_ptr<engine::Mesh> plain, painted;
    if (!plain) {
        plain = TyreShape(false);
        painted = TyreShape(true);
    }
    engine::Object& root = engine::NewObject("tyre stack");
    root.SetPosition(stack.place.at);
    root.SetEulerAngles({0, stack.place.heading, 0});
    float pitch = 2 * kTyreRadius;
    float across = pitch * static_cast<float>(stack.columns);
    std::vector<engine::Ref<engine::RigidBody>> tyres;
    for (int layer = 0; layer < stack.layers; ++layer)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < stack.columns; ++column) {
                engine::Object& tyre = engine::NewObject("tyre", &root);
                tyre.SetLocalPosition({(static_cast<float>(column) + 0.5f) * pitch - across / 2,
                                       (static_cast<float>(layer) + 0.5f) * kTyreHeight,
                                       (static_cast<float>(row) - 0.5f) * pitch});
                tyre.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
                    renderer.mesh = layer % 2 == 1 ? painted : plain;
                    renderer.materials = {TyreLook()};
                });
                tyre.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
                    box.SetSize({2 * kTyreRadius, kTyreHeight, 2 * kTyreRadius});
                });
                engine::RigidBody& body = tyre.Add<engine::RigidBody>([](engine::RigidBody& made) {
                    made.SetMass(kTyreMass);
                    made.SetKinematic(true);
                });
                tyres.emplace_back(&body);
            }
    engine::Object& zone = engine::NewObject("tyre stack zone", &root);
    worldTriggers::Use(zone);
    float high = kTyreHeight * static_cast<float>(stack.layers);
    zone.SetLocalPosition({0, high / 2, 0});
    zone.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize({across + 2 * kZoneMargin, high + kZoneMargin, pitch * kRows + 2 * kZoneMargin});
        box.SetTrigger(true);
    });
    zone.Add<tiresMove>([&](tiresMove& move) { move.rigids = tyres; });
    return root;
}

}  // namespace content::kit
