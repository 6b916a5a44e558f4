#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Dropdown;
class RigidBody;
}  // namespace engine
namespace drive {
class CarController;
}
class missionMarker;
class movePosition;

/// A scripted crash car that stops driving for good once it has rolled past its threshold, until its mover is reset.
class AccidentScenarioCar : public engine::Component {
public:
    float _flipThreshold = 90;  ///< degrees between its up and the up it started with

    bool Flipped() const { return _isFlipped; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Unflip() { _isFlipped = false; }

    engine::Ref<movePosition> _movePosition;
    engine::Quat _initialRotation{1, 0, 0, 0};
    bool _isFlipped = false;
};

/// A scripted car that waits for the intro cutscene's end and is put back at its start, still, whenever the player
/// is (a respawn, a thorn countdown, a car change).
class MovePositionRespawn : public engine::Component {
public:
    std::string ShowCutsceneKey = "ShowCutscene";

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void StartMoving();
    void ResetCar();
    void ResetForCar(drive::CarController&) { ResetCar(); }

    engine::Ref<movePosition> _movePosition;
    engine::Quat _startRotation{1, 0, 0, 0};
    engine::Ref<engine::RigidBody> _rigid;
};

/// Puts a body back where it stood at the level's start, still, after the intro and whenever the player's car is
/// sent back or changed.
class ScenarioResetPosition : public engine::Component {
protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ResetPlace();
    void ResetForCar(drive::CarController&) { ResetPlace(); }

    engine::Quat _startRotation{1, 0, 0, 0};
    engine::Vec3 _startPosition{0};
    engine::Ref<engine::RigidBody> _rigid;
};

/// A developer panel that drops the player's car at a chosen mission marker. It starts hidden; something else
/// shows it.
class DebugMissionsController : public engine::Component {
public:
    engine::Ref<engine::Button> _spawnButton;
    engine::Ref<engine::Dropdown> _missionsDropdown;

    /// Puts the car 2 m above the chosen marker, turned as it was.
    void Spawn();
    const std::vector<engine::Ref<missionMarker>>& Markers() const { return _missionMarkers; }

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<missionMarker>> _missionMarkers;  ///< by mission number
};
