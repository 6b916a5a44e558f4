#include "content/maps/kit/solid_piece.h"

#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::kit {

engine::Object& SolidPiece(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, engine::Vec3 at, float heading) {
    engine::Object& piece = engine::NewObject(name);
    piece.SetPosition(at);
    piece.SetEulerAngles({0, heading, 0});
    piece.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = mesh;
        renderer.materials = {std::move(material)};
    });
    piece.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh); });
    return piece;
}

}  // namespace content::kit
