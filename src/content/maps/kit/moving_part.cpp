/*
 * Builds one object that carries a striped mesh, a kinematic rigid body, a collider and a
 * `dynamicCollider`. The mesh is appended shape by shape, and each shape is coloured straight
 * after it is added, because the colouring runs from a given first vertex to the end of the mesh.
 * The `drum` flag is read twice, once for the mesh and once for the collider, and both branches
 * must agree on how `size` is understood.
 */
#include "content/maps/kit/moving_part.h"

#include "content/maps/kit/looks.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/hud/world/dynamic_collider.h"

namespace content::kit {

namespace {

constexpr int kStripes = 5;          ///< warning bands across a part
constexpr float kBandShare = 0.35f;  ///< of each band's pitch that is dark
constexpr float kBandProud = 0.02f;  ///< metres the bands stand off the face
constexpr float kBevel = 0.06f;      ///< metres
constexpr int kDrumSides = 20;

// Paints from vertex `first` to the end, so it has to run before another shape is appended. The
// resize keeps colours already set and gives new vertices a slot, which leaves one colour per
// position.
void Tint(engine::Mesh& mesh, size_t first, engine::Vec4 colour) {
    mesh.colors.resize(mesh.positions.size(), engine::Vec4(1));
    for (size_t v = first; v < mesh.colors.size(); ++v) mesh.colors[v] = Linear(colour);
}

std::shared_ptr<engine::Mesh> PartMesh(const MovingPartShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = shape.name;
    MeshBuilder build(*mesh);
    if (shape.drum) {
        build.Cylinder(shape.size.x, shape.size.y, kDrumSides);
        Tint(*mesh, 0, shape.tint);
        for (int k = 0; k < kStripes; ++k) {
            size_t first = mesh->positions.size();
            // Centres the band in its fifth of the length. For a drum 2 long the centres run from
            // -0.8 to 0.8 in steps of 0.4, and a band is 0.4 * 0.35 = 0.14 long.
            float y = shape.size.y * ((static_cast<float>(k) + 0.5f) / kStripes - 0.5f);
            build.Cylinder(shape.size.x + kBandProud, shape.size.y / kStripes * kBandShare, kDrumSides,
                           {.at = {0, y, 0}});
            Tint(*mesh, first, shape.stripe);
        }
    } else {
        build.Box(shape.size, kBevel);
        Tint(*mesh, 0, shape.tint);
        // Bands of warning colour wrapped over it, top to bottom.
        for (int k = 0; k < kStripes; ++k) {
            size_t first = mesh->positions.size();
            float x = shape.size.x * ((static_cast<float>(k) + 0.5f) / kStripes - 0.5f);
            // Y and z grow by twice the stand-off, once for each opposite face, so the band shows
            // on all four sides instead of lying in the same plane as the body.
            build.Box(
                {shape.size.x / kStripes * kBandShare, shape.size.y + 2 * kBandProud, shape.size.z + 2 * kBandProud}, 0,
                {.at = {x, 0, 0}});
            Tint(*mesh, first, shape.stripe);
        }
    }
    mesh->uvs.resize(mesh->positions.size(), engine::Vec2(0));
    build.Done();
    return mesh;
}

}  // namespace

engine::Object& MovingPart(engine::Object* parent, engine::Vec3 at, const MovingPartShape& shape,
                           std::shared_ptr<engine::Material> material) {
    engine::Object& part = engine::NewObject(shape.name, parent);
    part.SetLocalPosition(at);
    part.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = PartMesh(shape);
        renderer.materials = {std::move(material)};
    });
    part.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetKinematic(true); });
    if (shape.drum)
        part.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
            capsule.SetRadius(shape.size.x);
            capsule.SetHeight(shape.size.y);
        });
    else
        part.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(shape.size); });
    part.Add<dynamicCollider>();
    return part;
}

}  // namespace content::kit
