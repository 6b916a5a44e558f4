#pragma once

// The player's car (and anything else on wheels): reads its tuning sheet and its wheels, casts each wheel's
// suspension ray, runs the driving model and applies its forces to the car's rigid body.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "packages/drive/car_input.h"
#include "packages/drive/car_model.h"
#include "packages/drive/car_settings.h"
#include "packages/drive/gamepad_binding.h"
#include "packages/drive/key_bindings.h"

namespace drive {

class CarWheel;

/// Reads the keyboard for a car; the input layer fills it in.
struct KeyReader {
    std::function<bool(std::string_view)> held;
    std::function<bool(std::string_view)> pressed;
};

class CarController : public engine::Component {
public:
    /// The tuning sheet. Changing it after start takes effect through `ApplySettings`.
    CarSettings settings = DefaultSaloon();
    /// What whoever drives asks this step. With `externalInput` off, the keyboard, the gamepad and `OnReadInput`
    /// write it once a frame, before the frame's physics steps, so that a press or a release reaches the wheels
    /// in the frame it was made.
    CarInput input;
    /// Someone else drives: a bot, a replay, the car's own rocket.
    bool externalInput = false;
    std::vector<KeyBinding> keys = DefaultKeyBindings();
    /// Layers the suspension rays see; the car's own colliders are skipped whatever their layer.
    engine::LayerMask wheelMask = engine::Physics::kAllLayers;
    /// m: 0 casts a ray down each suspension; more sweeps a sphere of this radius, which meets a kerb or a step a
    /// little before the wheel's centre reaches it and so rolls over edges smoothly.
    float castRadius = 0;
    /// The car's wheels in left-right pairs, front first; found among its descendants at start when empty.
    std::vector<engine::Ref<CarWheel>> wheels;
    bool canControl = true;  ///< false ignores input (a cutscene, a wreck) and holds the brakes

    /// Raised every physics step for each wheel that slides on dirt-like ground (kind 2), for dirt on the paint.
    engine::Event<CarWheel&> OnSkidOnDirt;
    /// Raised when the input is read, with what the keyboard and gamepad ask: other controls of the same driver
    /// (fingers on the screen) add theirs to it.
    engine::Event<CarInput&> OnReadInput;

    /// Where the keyboard is read from, for every car; the input layer sets it.
    static KeyReader& Keyboard();
    /// Where the gamepad is read from, for every car; the input layer sets it.
    static std::function<GamepadState()>& Gamepad();
    GamepadBinding gamepad;

    void ApplySettings();
    const CarModel& Model() const { return *model_; }
    CarModel& Model() { return *model_; }
    engine::RigidBody& Body() const { return *body_; }

    float SpeedKmh() const;
    bool Grounded() const;
    int Gear() const;
    int Direction() const;
    bool ChangingGear() const;
    /// The car slides sideways at speed: for neon flares, drift sounds and scores.
    bool Drifting() const;
    float Rpm() const;
    /// 0..1 of throttle the engine gets now, for its sound.
    float EngineLoad() const;
    bool EngineRunning() const;
    void StartEngine();
    void StopEngine();
    void ToggleEngine();
    void KillEngine();
    /// Undoes `KillEngine`: the engine may start again (a repaired car).
    void RepairEngine();
    void ShiftUp() { input.gearUp = true; }
    void ShiftDown() { input.gearDown = true; }
    /// What the player asks of this car now, from the keyboard, the gamepad and `OnReadInput`'s other controls,
    /// read whether or not `externalInput` is set: a car that drives itself on the player's wishes (the tank's
    /// tracks) starts from it.
    CarInput DriverInput();
    /// 1 forward, -1 reverse: the automatic holds that direction, the throttle drives that way and the brake
    /// brakes. 0 lets the pedals choose again, as they do by default (the brake held at a standstill reverses).
    void SetDirection(int direction);
    /// Wheels rolling at the body's speed and the gearbox to suit (a launch, a respawn).
    void MatchWheelsToBody();

    /// N/m of one wheel's spring (by its place in `wheels`), as it acts now; the car's setting until changed.
    float WheelSpring(int wheel) const;
    /// Changes one wheel's spring live (a magnet pressing the car into a wall needs stiffer ones); 0 or less gives
    /// the car's setting back. A wheel the car does not have is ignored.
    void SetWheelSpring(int wheel, float newtonsPerMetre);
    /// The car's own down-force (`settings.body.downforceArea`), m², changed live.
    float DownforceArea() const { return settings.body.downforceArea; }
    void SetDownforceArea(float area);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    void ReadInputOncePerFrame();
    void FindWheels();
    void Cast(std::vector<WheelMount>& mounts, std::vector<WheelContact>& contacts);
    static void Touch(CarWheel& wheel, WheelContact& contact, const engine::RaycastHit& hit, float distance);
    void PlaceVisuals();
    void CancelDamping(engine::RigidBody& body) const;

    engine::Ref<engine::RigidBody> body_;
    std::unique_ptr<CarModel> model_;
    std::vector<WheelMount> mounts_;
    std::vector<WheelContact> contacts_;
    /// The wheels' rays share one look into the world a step; its reach takes in every wheel from any other.
    engine::RayNeighbourhood rays_;
    int64_t inputFrame_ = -1;  ///< the frame whose input `input` holds
};

}  // namespace drive
