/*
 * Creates scene objects that draw a given mesh; the solid kind builds on the drawn one, then
 * places it and hands the same mesh to a collider.
 */
#include "content/maps/kit/solid_piece.h"

#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::kit {

engine::Object& DrawnPiece(const std::string& name, engine::Object* parent, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material) {
    engine::Object& object = engine::NewObject(name, parent);
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        // The lambda moves from this function's own parameters, so neither pointer may be used
        // after Add.
        renderer.mesh = std::move(mesh);
        renderer.materials = {std::move(material)};
    });
    return object;
}

engine::Object& SolidPiece(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, engine::Vec3 at, float heading) {
    // The mesh is copied, not moved, because the collider below still needs it; the material has
    // no later use.
    engine::Object& piece = DrawnPiece(name, nullptr, mesh, std::move(material));
    piece.SetPosition(at);
    piece.SetEulerAngles({0, heading, 0});
    piece.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh); });
    return piece;
}

}  // namespace content::kit
