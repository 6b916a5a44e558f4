/*
 * Each physics step packs the component's state into a job, takes the new velocity from it and
 * moves the object; the position kept here, not the object's own, carries the motion.
 */
#include "game/softbody/springs/spring_joint_job_system.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

engine::Vec3 SpringJointJob::Execute() const {
    engine::Vec3 toConnected = connectedPosition - position;
    float length = glm::length(toConnected);
    if (length < tolerance || length < minDistance || length > maxDistance) return velocity;
    // At 1.5 m with the defaults the pull is (1.5 - 0.5) * 10 = 10 m/s² towards the connected
    // point.
    engine::Vec3 pull = toConnected / length * (length - minDistance) * spring;
    return velocity + (pull - velocity * damper) * deltaTime;
}

void SpringJointJobSystem::OnStart() { position = Owner().Position(); }

void SpringJointJobSystem::OnPhysicsStep() {
    engine::Transform* connected = connectedObject.Get();
    if (!connected) return;
    float step = engine::Time::PhysicsStep();
    SpringJointJob job{.position = position,
                       .velocity = velocity,
                       .connectedPosition = connected->TransformPoint(connectedAnchor),
                       .spring = spring,
                       .damper = damper,
                       .minDistance = minDistance,
                       .maxDistance = maxDistance,
                       .tolerance = tolerance,
                       .deltaTime = step};
    velocity = job.Execute();
    // Moving by the new velocity (semi-implicit Euler) keeps the swing steadier than the old one
    // would.
    position += velocity * step;
    Owner().SetPosition(position);
}
