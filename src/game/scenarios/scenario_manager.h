#pragma once

#include "engine/scene/single.h"

/// The set-pieces of a scenario map in one place: it can hold the game still until the player starts, and it
/// restarts every set-piece of its scene (every `Repairable` of the set-piece step) when the player's car is repaired.
class scenarioManager : public engine::Single<scenarioManager> {
public:
    engine::Ref<engine::Object> overlayUI;  ///< the start screen shown while paused
    engine::Ref<engine::Object> defCam;     ///< the camera shown once started
    bool pauseOnStart = false;
    bool useDynamicCollision = false;

    /// For the start control: time runs, the overlay goes, the camera shows.
    void startScenario();
    /// Restarts every set-piece of the scene, those switched off too, in the scene's order.
    void repair();
    /// The car's repair calls this: restarts the scene's set-pieces when it has any.
    static void RepairIfPresent();

private:
    void OnCreate() override;
};
