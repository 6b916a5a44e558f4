#pragma once

// The real car controller and wheels on the real physics, on a flat static ground built here, for the driving
// scenarios. One frame per physics step, so each Step is exactly one step of the car.

#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "packages/drive/car_controller.h"
#include "plain_rig.h"
#include "track_car.h"

namespace drive_test {

class PhysicsCar : public TrackCar {
public:
    /// Builds the ground and the car; call inside a test whose engine has been reset.
    PhysicsCar(drive::CarSettings settings, float step, drive::GroundKind ground = drive::GroundKind::Asphalt);

    void Place(engine::Vec3 centre, float headingDegrees, float speed, float lift) override;
    void Step(const drive::CarInput& input) override;
    float StepLength() const override { return step_; }
    engine::Vec3 Position() const override;
    engine::Quat Rotation() const override;
    engine::Vec3 Velocity() const override;
    engine::Vec3 AngularVelocity() const override;
    const drive::CarModel& Model() const override { return controller_->Model(); }

    drive::CarController& Controller() { return *controller_; }

private:
    SaloonLayout layout_;
    float step_;
    engine::Ref<drive::CarController> controller_;
    engine::Ref<engine::RigidBody> body_;
};

}  // namespace drive_test
