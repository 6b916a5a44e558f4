#pragma once

// A car model on a plain rigid body over flat ground at y = 0, integrated here without the physics engine: the
// model's figures can be checked on their own, and the same scenarios then run on the real physics.

#include <vector>

#include "engine/math/vector.h"
#include "packages/drive/car_model.h"
#include "track_car.h"

namespace drive_test {

/// Where the default saloon's wheels and body sit, in the body's frame with the origin at the centre of mass.
struct SaloonLayout {
    float halfTrack = 0.78f;               ///< m
    float frontAxle = 1.30f;               ///< m ahead of the centre of mass
    float rearAxle = -1.40f;               ///< m
    float mountHeight = -0.14f;            ///< m, top of the suspension's travel against the centre of mass
    engine::Vec3 size{1.8f, 1.35f, 4.7f};  ///< m, the body's box for inertia and for bumping the ground
    float bodyBottom = -0.36f;             ///< m, the underside against the centre of mass
    std::vector<engine::Vec3> Mounts() const;
};

class PlainRig : public TrackCar {
public:
    PlainRig(drive::CarSettings settings, float step);
    /// Any number of wheels, mounted at `mounts` (body frame about the centre of mass), in left-right pairs.
    PlainRig(drive::CarSettings settings, float step, std::vector<engine::Vec3> mounts,
             std::vector<drive::WheelSetup> wheels);

    drive::GroundKind ground = drive::GroundKind::Asphalt;
    /// The model itself, to change its wheels (a puncture) between steps.
    drive::CarModel& Car() { return model_; }

    void Place(engine::Vec3 centre, float headingDegrees, float speed, float lift) override;
    void Step(const drive::CarInput& input) override;
    float StepLength() const override { return step_; }
    engine::Vec3 Position() const override { return position_; }
    engine::Quat Rotation() const override { return rotation_; }
    engine::Vec3 Velocity() const override { return velocity_; }
    engine::Vec3 AngularVelocity() const override { return angularVelocity_; }
    const drive::CarModel& Model() const override { return model_; }

private:
    void BumpGround(engine::Vec3& force, engine::Vec3& torque) const;

    drive::CarModel model_;
    SaloonLayout layout_;
    std::vector<engine::Vec3> mounts_;
    std::vector<drive::WheelSetup> setups_;
    float step_;
    float mass_;
    engine::Vec3 inertia_;
    engine::Vec3 position_{0, 1, 0};
    engine::Quat rotation_{1, 0, 0, 0};
    engine::Vec3 velocity_{0};
    engine::Vec3 angularVelocity_{0};
};

}  // namespace drive_test
