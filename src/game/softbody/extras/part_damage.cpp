/*
 * Two kinds of damage work on separate shapes. Collisions accumulate in `vertices` and reach the
 * collider through a new mesh, while the whole-part crumple is worked out from `originalVertices`
 * and written to the drawn mesh. `OnCreate` finds both components and gives the renderer its own
 * mesh, which must come first because the crumple edits that mesh in place.
 */
#include "game/softbody/extras/part_damage.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

using engine::Vec3;

static constexpr const char* kOwnCopy = "Instance";  ///< marks the part's own copy of its mesh
// Negative, so a dent points against the relative velocity that caused it.
static constexpr float kFirstMultiplier = -0.5f;

void partDamage::OnCreate() {
    filter = Owner().Get<engine::MeshRenderer>();
    collid = Owner().Get<engine::MeshCollider>();
    assignModel();
}

void partDamage::OnStart() {
    if (engine::MeshRenderer* renderer = filter.Get(); renderer && renderer->mesh)
        originalVertices = renderer->mesh->positions;
    vertices = originalVertices;
    // Replaces whatever multiplier was set before the start.
    multiplierMagnitude = kFirstMultiplier;
}

void partDamage::assignModel() {
    filter = Owner().Get<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = filter.Get();
    if (!renderer || !renderer->mesh) return;
    // The marker in the mesh name keeps a repeated call from copying the mesh again;
    // `originalVertices` then stays as it was too.
    if (renderer->mesh->name.find(kOwnCopy) != std::string::npos) {
        engine::Log::Info("[partDamage] its already assigned");
        return;
    }
    engine::Mesh& own = renderer->OwnMesh();
    own.name += std::string(" ") + kOwnCopy;
    originalVertices = own.positions;
}

// With ranges 0 to 30 and 0 to -0.5, the value (15, 0, 0) has direction (1, 0, 0). For x, t is 15
// / 30 = 0.5 and the result is -0.25.
Vec3 partDamage::RemapVector3(Vec3 value, float f1, float t1, float f2, float t2) {
    Vec3 n = engine::Normalised(value);
    Vec3 result;
    for (int c = 0; c < 3; ++c) {
        float t = (value[c] - n[c] * f1) / (n[c] * t1 - n[c] * f1);
        // A coordinate with no share in the direction gives 0 / 0; taking t as 0 keeps it at zero
        // instead of spreading NaN into the vertices.
        if (std::isnan(t)) t = 0;
        result[c] = n[c] * f2 + t * (n[c] * t2 - n[c] * f2);
    }
    return result;
}

void partDamage::deform(const engine::Contact& collision) {
    Vec3 v = collision.relativeVelocity;
    // Limits the dent too: at the clamp its length equals the size of `multiplierMagnitude`, and a
    // faster impact adds nothing.
    if (glm::length(v) > maxCollisionVelocity) v = engine::Normalised(v) * maxCollisionVelocity;
    Vec3 dent = RemapVector3(v, 0, maxCollisionVelocity, 0, multiplierMagnitude);
    // The dent's length is also its radius, so a harder hit goes both deeper and wider.
    float reach = glm::length(dent);
    for (const engine::ContactPoint& contact : collision.points) {
        Vec3 p = Owner().InverseTransformPoint(contact.point);
        for (Vec3& vertex : vertices) {
            float d = glm::distance(p, vertex);
            // The push fades linearly with distance: with a reach of 0.25, a vertex 0.1 away moves
            // 0.25 * (1 - 0.4) = 0.15. A zero reach passes no vertex, so the division is never by
            // zero. Later contacts see vertices already moved by earlier ones.
            if (d < reach) vertex += dent * (1 - d / reach);
        }
    }
    newVertices.assign(vertices.size(), Vec3(0));
    engine::MeshCollider* collider = collid.Get();
    if (!collider || !collider->SharedMesh()) return;
    auto dented = std::make_shared<engine::Mesh>(*collider->SharedMesh());
    // `vertices` was taken from the drawn mesh, so it fits the collider's mesh only when the
    // counts agree; otherwise the collider keeps its positions.
    if (dented->positions.size() == vertices.size()) dented->positions = vertices;
    dented->RecalculateNormals();
    dented->MarkChanged();
    collider->SetMesh(dented);
}

void partDamage::clickWholeDamage() {
    engine::MeshRenderer* renderer = filter.Get();
    if (!renderer || !renderer->mesh) return;
    if (originalVertices.empty()) originalVertices = renderer->mesh->positions;
    maxDamageWhole = preDamage * damageMultiplier;
    // Starting from the originals keeps repeated calls from adding up.
    std::vector<Vec3> crumpled = originalVertices;
    engine::Quat rotation = Owner().Rotation();
    Vec3 position = Owner().Position();
    for (size_t i = 0; i < crumpled.size(); ++i) {
        Vec3 v = crumpled[i];
        Vec3 wave = engine::Normalised(
            {std::sin(v.y * axisDamage.x), std::sin(v.z * axisDamage.y), std::sin(v.x * axisDamage.z)});
        // Weight of the directed term: with a radius of 1, a vertex 0.25 from the centre gets
        // 0.75. Past the radius it turns negative and the term reverses.
        float s = damageRadiusWhole - glm::distance(position + colisPoint, v);
        Vec3 bend = localVector * s / damageRadiusWhole * cos + wave * randomizeVertices;
        Vec3 moved = v - rotation * bend;
        // Only the direction of the bend is used; the distance moved is the size of
        // `maxDamageWhole`, the same for every vertex that has a direction.
        crumpled[i] = originalVertices[i] + engine::Normalised(moved - originalVertices[i]) * maxDamageWhole;
    }
    renderer->mesh->positions = crumpled;
    renderer->mesh->RecalculateNormals();
    renderer->mesh->MarkChanged();
}

void partDamage::assignMeshVertices() {
    engine::MeshRenderer* renderer = filter.Get();
    if (!renderer || !renderer->mesh || newVertices.size() != renderer->mesh->positions.size()) return;
    renderer->mesh->positions = newVertices;
    renderer->mesh->RecalculateNormals();
    renderer->mesh->MarkChanged();
}
