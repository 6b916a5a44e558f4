#include "game/softbody/extras/soft_body.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

namespace {

/// What a push of one newton-second does to a node's velocity. A node whose mass is not a positive number (0 from a
/// scene that left it out) is one the springs leave alone, rather than fling to infinity.
float InverseMass(float mass) { return mass > 0 ? 1 / mass : 0; }

}  // namespace

void softBody::OnPhysicsStep() { sim(engine::Time::PhysicsStep()); }

void softBody::copyData() {
    if (!cloth) return;
    nodes = cloth->controlPoints;
    beams = cloth->beams;
    distances = cloth->initDist;
}

void softBody::sim(float dt) {
    size_t count = std::min({nodes.size(), mass.size(), velocity.size()});
    for (size_t i = 0; i < count; ++i) {
        // Gravity is the same for every mass, a node of none too.
        velocity[i] += gravity * dt;
        if (engine::Transform* node = nodes[i].Get()) node->SetPosition(node->Position() + velocity[i] * dt);
    }
    for (size_t i = 0; i < count && i < beams.size() && i < distances.size(); ++i) {
        const engine::Transform* a = nodes[i].Get();
        if (!a) continue;
        for (size_t j = 0; j < beams[i].b.size() && j < distances[i].d.size(); ++j) {
            auto k = static_cast<size_t>(beams[i].b[j]);
            if (k >= count || !nodes[k]) continue;
            Vec3 d = a->Position() - nodes[k]->Position();
            float length = glm::length(d);
            Vec3 u = length <= engine::kNormaliseEpsilon ? Vec3(0) : d / length;
            float e = length - distances[i].d[j];
            velocity[i] += u * stiffness * e * InverseMass(mass[i]) * dt;
            velocity[k] -= u * stiffness * e * InverseMass(mass[k]) * dt;
        }
    }
}
