#pragma once

// The kit car's four wheels: which ground each stands on, how much it slips and how hot its tyre and brake get.

#include <array>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/wheel_collider.h"
#include "game/kitcar/car/kit_records.h"

namespace engine {
class Object;
class RigidBody;
class Transform;
}  // namespace engine

inline constexpr int kKitWheelCount = 4;
using KitWheelFloats = std::array<float, kKitWheelCount>;

/// Slips, temperatures and grounds of the four wheels, and the car's overall skid.
struct SkidData {
    std::vector<GroundMaterial>* groundMatrials = nullptr;  ///< the controller's
    engine::Ref<engine::RigidBody> rb;
    float forwTreshold = 0, sideTreshold = 0;
    float brakeHeatingCoeff = 0, tireHeatingCoeff = 0, brakeCoolingCoeff = 0, tireCoolingCoeff = 0;
    KitWheelFloats forwSkid{}, sideSkid{};           ///< smoothed slips
    KitWheelFloats hitForwardSlip{}, hitSideSlip{};  ///< raw slips of the last contact
    KitWheelFloats tireTemp{}, brakeTemp{};          ///< 0..100
    KitWheelFloats softedRpm{}, mt{};                ///< kept for sound layers
    KitWheelFloats bt{};                             ///< N m, the ABS's brake torque of the step before
    GroundMaterial* mainMaterial = nullptr;          ///< the ground most wheels stand on
    std::array<GroundMaterial*, kKitWheelCount> wheelsMaterial{};
    float forwAvg = 0, sideAvg = 0;
    float tireAvgTemp = 0, brakeAvgTemp = 0;  ///< 0..1
    float avg = 0;                            ///< the car's overall skid, 0..1
    float fs = 0, ss = 0;

    void InitializeSkidDataClass(std::vector<GroundMaterial>& grounds, engine::RigidBody* body, float forward,
                                 float side, float tireHeating, float tireCooling, float brakeHeating,
                                 float brakeCooling);
};

struct WheelProperties {
    bool arcadeMode = true;
    std::array<engine::Ref<engine::Object>, 2> Axles;  ///< 0 the front axle, 1 the rear
    std::array<engine::Ref<engine::WheelCollider>, kKitWheelCount> wheelColliders;
    KitWheelFloats ForwardStiffness{}, SideStiffness{};  ///< each wheel's base grip
    std::array<bool, kKitWheelCount> isPowered{};
    TireParticleSytem TireParticleSytems;
    std::array<engine::Ref<engine::Transform>, kKitWheelCount> TireMeshes, BrakeMeshes;
    std::array<int, kKitWheelCount> LastIndex{};
    KitWheelFloats lastContactPosition{};  ///< m from the wheel's centre to its contact at the last step
    float WheelDistance = 0;               ///< m, the front track
    float AxleDistance = 0;                ///< m, the wheelbase
    float poweredWheelCount = 0;
    KitWheelFloats WheelCircumferences{};
    float AverageWheelRpm = 0;
    SkidData skidData;

    /// Takes the wheels from the axles (front axle first, each in child order) and their base grips. Empty when
    /// the layout is one the car can drive on, else why not.
    std::string initialize(std::vector<GroundMaterial>& grounds, engine::RigidBody* body, float forwardThreshold,
                           float sideThreshold, float tireHeating, float tireCooling, float brakeHeating,
                           float brakeCooling);
    void UpdateWheelData(float throttle, float brakeRate);
    void DetectGround();
    void CalculateSkidRates(float throttle, float brakeRate);

    engine::WheelCollider& Wheel(int i) const { return *wheelColliders[static_cast<size_t>(i)].Get(); }

private:
    bool warnedNoDefault_ = false;
};

/// The ground a contact of material `contactMaterial` stands on: the first that matches, else the one named
/// "default", else none.
GroundMaterial* FindGround(std::vector<GroundMaterial>& grounds, const std::string& contactMaterial);
/// The ground named "default" (in any case), or none.
GroundMaterial* DefaultGround(std::vector<GroundMaterial>& grounds);
