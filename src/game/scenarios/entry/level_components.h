#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}
namespace drive {
class CarController;
}
struct ScenarioData;

/// One piece of a scene that only one scenario uses.
struct ScenarioDataContentHolder {
    const ScenarioData* scanarioData = nullptr;
    engine::Ref<engine::Object> content;
};

/// Switches on, at the level's first frame, the content of the scenario being played (or of the level driver's
/// default scenario when the run names none).
class ScenarioInit : public engine::Component {
public:
    std::vector<ScenarioDataContentHolder> scenarioDataContentHolders;

protected:
    void OnStart() override;
};

/// Keeps its object only on one level of the run.
class LeftEnabledOnscenarioIndex : public engine::Component {
public:
    int _targetIndex = 0;

protected:
    void OnEnable() override;
};

/// Goes back to where it stood at the level's start whenever the player's car is reset or changed.
class ResetOnPlayerRespawn : public engine::Component {
public:
    engine::Vec3 _startPositoin{0};

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void MoveBack();
    void MoveBackForCar(drive::CarController&) { MoveBack(); }
};

/// Pulses the respawn button when a hurt car (survival chance below 80) has stood still for a while.
class RespawnHelper : public engine::Component {
public:
    float _immobilityThreshold = 0.1f;  ///< m the car must move to count as moving
    float _checkInterval = 3;           ///< s of standing still before the button pulses

    void Initialize(drive::CarController* car);
    /// The respawn button was pressed: the pulse stops and the watch starts again.
    void OnRespawnButtonClicked();
    bool Animating() const { return _isAnimating; }
    bool Watching() const { return _checkPositionChange; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSurvivalChance(float chance);
    void StopHint();

    bool _checkPositionChange = false;
    bool _isAnimating = false;
    engine::Vec3 _lastCarPosition{0};
    float _immobilityTimer = 0;
    engine::Ref<drive::CarController> _car;
};
