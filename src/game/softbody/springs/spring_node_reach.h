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
/// looks: any other body or trigger there, or still geometry that rises above the car's underside, brings them back
/// at once, so that whatever the car meets it meets with them, as built. A loose net keeps its spheres.
class SpringNodeReach : public engine::Component {
public:
    float reach = 1.5f;          ///< m around the car's box within which anything but the ground brings the spheres in
    float lookSeconds = 0.008f;  ///< s between two looks around

    /// Whether the last look found anything within reach.
    bool SomethingNear() const { return near_; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    void FindParts();
    bool LookAround(const engine::RigidBody& body, float ahead) const;
    void Tell(bool near);

    std::vector<engine::Ref<springSoftness>> nets_;
    std::vector<engine::Ref<engine::Collider>> hull_;  ///< the car body's own solid colliders
    engine::Ref<engine::RigidBody> body_;
    bool partsFound_ = false;
    bool near_ = true;
    int untilLook_ = 0;           ///< steps until the next look
    engine::Vec3 lookedFrom_{0};  ///< where the car was at the last look
    float lookedFor_ = 0;         ///< m the car may go from there before it looks again at once
};
