#pragma once

// The driving tests' view of a car: step it with an input, read its motion. The plain rig and the real component
// on the physics both offer it, so each figure is measured the same way on both.

#include "engine/math/vector.h"
#include "packages/drive/car_input.h"
#include "packages/drive/car_model.h"

namespace drive_test {

class TrackCar {
public:
    virtual ~TrackCar() = default;
    /// Puts the car on its wheels with its centre of mass over `centre` (y is ignored), facing `headingDegrees`
    /// right of +z, rolling forward at `speed` m/s, its wheels `lift` metres above where they would rest.
    virtual void Place(engine::Vec3 centre, float headingDegrees, float speed, float lift) = 0;
    virtual void Step(const drive::CarInput& input) = 0;
    virtual float StepLength() const = 0;
    virtual engine::Vec3 Position() const = 0;
    virtual engine::Quat Rotation() const = 0;
    virtual engine::Vec3 Velocity() const = 0;
    virtual engine::Vec3 AngularVelocity() const = 0;
    virtual const drive::CarModel& Model() const = 0;

    float SpeedKmh() const { return glm::length(Velocity()) * 3.6f; }
    float ForwardSpeed() const { return glm::dot(Velocity(), Rotation() * engine::kForward); }
    float HeadingDegrees() const;
    /// Degrees from where the car points to where it goes, + when it travels to the right of its nose.
    float SlipAngleDegrees() const;
    float Upright() const { return (Rotation() * engine::kUp).y; }
    float YawRate() const { return AngularVelocity().y; }
};

}  // namespace drive_test
