#pragma once

#include "packages/drive/car_input.h"
#include "packages/drive/car_settings.h"

namespace drive {

/// What the pedals do once the gearbox has had its say: with the automatic in reverse the brake pedal drives and
/// the throttle brakes, and at the governed top speed the throttle eases off.
struct Pedals {
    float throttle = 0;  ///< 0..1 to the engine
    float brake = 0;     ///< 0..1 to the foot brakes
};

/// Engine, clutch and gearbox: their state and the rules that move it. The wheels are the car model's.
class Powertrain {
public:
    bool EngineRunning() const { return running_; }
    void StartEngine();
    void StopEngine() { running_ = false; }
    void ToggleEngine() { EngineRunning() ? StopEngine() : StartEngine(); }
    /// A wrecked or flooded engine stops and will not start again until repaired.
    void KillEngine();
    void Repair() { killed_ = false; }
    bool Killed() const { return killed_; }

    float Rpm() const;
    int Gear() const { return gear_; }  ///< -1 reverse, 0 neutral, 1.. forward
    int Direction() const { return gear_ < 0 ? -1 : 1; }
    bool Shifting() const { return shiftTimer_ > 0; }
    float Clutch() const { return clutch_; }  ///< 0 open .. 1 closed
    float Nitro() const { return nitro_; }    ///< 0..1 of a bottle
    bool NitroBurning() const { return nitroBurning_; }
    bool Limiting() const { return fuelCut_; }
    /// 0..1 the engine is asked for this step, after the governor and the gearbox (what an engine sound follows).
    float Load() const { return throttle_; }
    /// Puts the box in `gear` at once (a replay, a respawn); the automatic takes over again from there.
    void SetGear(int gear);
    /// Holds the box in one direction (1 forward, -1 reverse): the pedals no longer choose it, and the throttle
    /// drives whichever way it is held while the brake brakes. 0 gives the choice back to the automatic.
    void HoldDirection(int direction);
    int HeldDirection() const { return heldDirection_; }
    void Reset(const CarSettings& settings);
    /// Picks the gear and engine speed that suit driven wheels turning at `wheelSpeed` rad/s (a car launched
    /// or respawned at speed).
    void MatchSpeed(const CarSettings& settings, float wheelSpeed);

    /// Once per physics step: gear choice, reverse, clutch, governor and nitro. `speed` is the car's in m/s along
    /// its nose, `wheelRpm` the driven wheels' mean.
    Pedals Control(const CarSettings& settings, const CarInput& input, float speed, float wheelRpm, float dt);

    /// The engine ratio of the gear engaged now, 0 in neutral or while shifting.
    float Ratio(const CarSettings& settings) const;
    /// Advances the engine over a substep of `h` seconds against the driven wheels, which turn at `wheelSpeed`
    /// (rad/s, the mean over their drive shares) and answer a torque at them with `wheelInverseInertia`
    /// (1/(kg m²)). Returns the torque in Nm that the clutch passes to the gearbox. A closed clutch locks the two
    /// sides together without springing between them, at any step length. During a shift with the throttle shut
    /// the engine is brought to the new gear's speed by the time it engages, so letting off never pushes the car.
    float Substep(const CarSettings& settings, float wheelSpeed, float wheelInverseInertia, float h);

private:
    void ChooseGear(const CarSettings& settings, const CarInput& input, float speed, float wheelRpm, float dt);
    void Shift(const CarSettings& settings, int gear);
    float ClutchCapacity(const CarSettings& settings, float gearboxSpeed) const;

    bool running_ = true;
    bool killed_ = false;
    float engineSpeed_ = 0;  ///< rad/s
    int gear_ = 1;
    float shiftTimer_ = 0;
    float revMatchLeft_ = 0;  ///< s until the gear engages while the engine is brought to its speed; 0 when not
    float holdTimer_ = 0;
    float reverseTimer_ = 0;
    float clutch_ = 0;
    float clutchPedal_ = 0;
    float throttle_ = 0;  ///< what the engine gets this step
    bool fuelCut_ = false;
    float nitro_ = 1;
    bool nitroBurning_ = false;
    int heldDirection_ = 0;  ///< 0: the automatic picks the direction from the pedals
};

}  // namespace drive
