/*
 * Turns world-space pressure points into a velocity for each vertex of the tyre's mesh. Contacts
 * and outside callers both end in `Press`, which works on the copies filled at creation.
 */
#include "game/deform/soft_touch.h"

#include "engine/core/time.h"
#include "engine/physics/contact.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/deform/box_contact.h"

namespace {
constexpr float kContactLift = 0.1f;  ///< metres a contact's pressure point stands off the surface
}

void softTouch::OnCreate() {
    if (!meshFilter) meshFilter = Owner().Get<engine::MeshRenderer>();
    // Without a mesh the arrays stay empty and `Press` has nothing to loop over.
    if (!meshFilter || !meshFilter->mesh) return;
    mesh = meshFilter->mesh;
    initialVertices = currentVertices = mesh->positions;
    vertexVelocities.assign(initialVertices.size(), engine::Vec3(0));
}

void softTouch::OnStart() {
    // The car's wheels hand their bumps to nobody: the sensor takes itself off the car.
    engine::Destroy(*this);
}

void softTouch::applyPressure(engine::Vec3 position, engine::Vec3 normal) {
    posi = position + normal * normalDist;
    Press(posi, fallForce);
}

void softTouch::OnContactStay(const engine::Contact& contact) {
    for (const engine::ContactPoint& point : contact.points)
        Press(point.point + point.normal * kContactLift, fallForce);
}

void softTouch::Press(engine::Vec3 point, float pressure) {
    engine::Vec3 local = Owner().InverseTransformPoint(point);
    float dt = engine::Time::Delta();
    for (size_t i = 0; i < currentVertices.size() && i < vertexVelocities.size(); ++i) {
        engine::Vec3 away = currentVertices[i] - local;
        float d2 = glm::dot(away, away);
        // The push weakens with distance: at the defaults a vertex 0.05 m away has d2 = 0.0025 and
        // gains about 0.9975 * dt, while one 0.2 m away (0.04) is out of reach.
        if (d2 < minDist) vertexVelocities[i] += DirectionOrZero(away) * pressure / (d2 + 1) * dt;
    }
}
