#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine
class springSoftness;

/// A frozen spring net's spheres (a bumper's, a fender's) ride with the car and push only what comes up against them:
/// a bot, a prop, a pole the car scrapes past. While nothing but the ground lies within `reach` of the car's box, this
/// keeps them out of the physics world, where each of them would be moved and paired again at every step and every
/// wheel ray would walk past them. Every `lookSeconds` it looks around the box, widened by how far the car goes in two
/// looks: any trigger there, or still geometry that rises above the car's underside, brings them back at once, so that
/// whatever the car meets it meets with them, as built. A body brings in only the nets it could touch before the look
/// after next: those within `netReach` of it, widened by how far it and they go meanwhile. While the car is slower
/// than its hull's filter speed, the hull keeps every contact and stops what comes up against the car within a
/// centimetre or two of the spheres: a body then counts only if it closes on a net fast enough to sink through the
/// hull's skin within a step, and still geometry, which never meets a held sphere, not at all. Nor does a body that
/// no force moves (the lane traffic). A loose net keeps its spheres; while one swings, the look is as built, and any
/// moving body within reach brings every net in.
class SpringNodeReach : public engine::Component {
public:
    float reach = 1.5f;          ///< m around the car's box within which anything but the ground brings the spheres in
    float netReach = 0.5f;       ///< m around a net within which a moving body brings that net's spheres in
    float lookSeconds = 0.008f;  ///< s between two looks around

    /// Whether the last look found anything within reach of any net.
    bool SomethingNear() const;

private:
    /// A moving body the look found within reach of the car: its box, and the fastest any of it goes.
    struct Mover {
        engine::Vec3 low, high;
        float speed;  ///< m/s
    };

    void OnCreate() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    void FindParts();
    /// Whether a trigger, or still geometry unless the hull holds, lies within reach of the car, which brings every
    /// net in; the moving bodies within reach go to `movers_`.
    bool LookAround(const engine::RigidBody& body, float ahead, bool hullHolds);
    /// Whether any of `movers_` could touch the net before the look after next, other than those closing on it slower
    /// than `hullStops` m/s, which the car's hull stops first.
    bool WithinReach(const springSoftness& net, const engine::RigidBody& body, float ahead, float hullStops) const;
    void Tell(bool near);

    std::vector<engine::Ref<springSoftness>> nets_;
    std::vector<bool> near_;                           ///< by net: the last look found something within its reach
    std::vector<engine::Ref<engine::Collider>> hull_;  ///< the car body's own solid colliders
    engine::Ref<engine::RigidBody> body_;
    std::vector<Mover> movers_;  ///< the last look's, kept so that a look allocates nothing
    bool partsFound_ = false;
    bool hullHeld_ = false;       ///< at the last look the car's hull kept every contact
    int untilLook_ = 0;           ///< steps until the next look
    engine::Vec3 lookedFrom_{0};  ///< where the car was at the last look
    float lookedFor_ = 0;         ///< m the car may go from there before it looks again at once
};
