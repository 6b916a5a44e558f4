#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Image;
class Object;
}  // namespace engine
class forceTime;
namespace drive {
class CarController;
}

/// The slow-motion switch of a driving scene (the key X, the HUD's button): the soft body solves at its fine step,
/// the game-speed slider appears and drives the time scale, and the car's body is drawn between its physics steps so
/// that a crash at a hundredth of real speed still moves every frame. Switching off restores all of it.
class slowMotionTurn : public engine::Single<slowMotionTurn> {
public:
    engine::Ref<forceTime> tForce;                           ///< the scene's game-speed control; found at start
    std::vector<engine::Ref<engine::Object>> timeChangerUI;  ///< entry 0: the slider's panel
    std::vector<engine::Ref<engine::Image>> imgs;            ///< entry 0: the button's image
    engine::Vec4 colorOn{1, 0.5f, 0.1f, 1};
    engine::Vec4 colorOff{1, 1, 1, 1};
    bool on = false;

    /// The button and the key: switch, then tell analytics the new state.
    void clickToggle();
    void toggleSlowmotion();
    /// Leaves slow motion when it is on, and only then (a pause, a replay).
    void SwitchOff();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void SwitchOn();
    void ShowState();
    /// The new car takes over the slow motion the old one was in.
    void CarLoaded(drive::CarController& car);
    engine::Routine SlowNewCar();
    static void SmoothCarDrawing(bool smooth);
    /// Ends a crash that was deforming the car: its body moves freely and the crash no longer holds repairs back.
    static void ReleaseCinematicCrash();
};
