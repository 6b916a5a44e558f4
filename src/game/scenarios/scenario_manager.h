#pragma once

#include "engine/scene/single.h"

class fallRocksScenario;
class runForLifeScenario;
class truckScenario;
class twoTrucksScenario;
class wipeOutScenario;

/// The set-pieces of a scenario map in one place: it can hold the game still until the player starts, and it
/// restarts every set-piece when the player's car is repaired.
class scenarioManager : public engine::Single<scenarioManager> {
public:
    engine::Ref<truckScenario> scenarioTruck;
    engine::Ref<runForLifeScenario> scenarioRunForLife;
    engine::Ref<wipeOutScenario> scenarioWipeOut;
    engine::Ref<twoTrucksScenario> scenarioTwoTrucks;
    engine::Ref<fallRocksScenario> scenarioFallRocks;
    engine::Ref<engine::Object> overlayUI;  ///< the start screen shown while paused
    engine::Ref<engine::Object> defCam;     ///< the camera shown once started
    bool pauseOnStart = false;
    bool useDynamicCollision = false;

    /// For the start control: time runs, the overlay goes, the camera shows.
    void startScenario();
    /// Restarts every set-piece that is set.
    void repair();
    /// The car's repair calls this: restarts the scene's set-pieces when it has any.
    static void RepairIfPresent();

private:
    void OnCreate() override;
};
