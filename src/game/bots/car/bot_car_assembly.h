#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
}
class WheelColliderCarController;

/// The size and tuning of a bot car's running gear, for assembling one on an object.
struct BotCarShape {
    engine::Vec3 bodySize{1.8f, 0.7f, 4.3f};  ///< m, the hull's box
    float bodyLift = 0.45f;                   ///< m from the wheels' mounts' height to the hull's centre
    float mass = 1400;                        ///< kg
    float track = 1.56f;                      ///< m between the left and right wheels
    float wheelbase = 2.65f;                  ///< m between the axles
    float mountHeight = 0.3f;                 ///< m of the mounts above the car's origin
    float wheelRadius = 0.34f;                ///< m
    float centreOfMassHeight = 0.25f;         ///< m above the car's origin
    float spring = 38000;                     ///< N/m of each wheel's suspension
    float damper = 3800;                      ///< N s/m of each wheel's suspension
    float travel = 0.3f;                      ///< m of each wheel's suspension
    bool tyresMeetZones = true;               ///< whether zones (a spike strip) meet the tyres
    bool coarseWheels = false;                ///< whether the wheels may work at a coarser rate (`CoarseWheelRate`)
};

/// The mount height at which the car's weight, shared by its four springs, settles each wheel's centre at the
/// wheel's radius above the ground: where the wheel meshes of a generated car stand.
float RestingMountHeight(const BotCarShape& shape);

/// Gives `root` a hull, a body, four wheel colliders ("Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR" under
/// "Wheel Colliders"), a centre-of-mass marker, the grip tuning and the drive, which it returns.
WheelColliderCarController& AssembleBotCar(engine::Object& root, const BotCarShape& shape = {});
