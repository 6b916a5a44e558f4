#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Camera;
class Object;
class Transform;
}  // namespace engine
namespace dolly {
class VirtualCamera;
}
class DollyPointTracker;
struct ScenarioData;

/// A camera flight along a dolly path that shows a place before the player drives: the HUD is hidden, the car held
/// still and the player's camera off until the cart has reached the path's end (and a short pause), or the flight is
/// skipped.
class CutsceneCamera : public engine::Component {
public:
    /// A look-at stop: when the cart passes waypoint `WaypointIndex` the camera turns to `LookAyTarget`.
    struct LookAtObjectViaTime {
        int WaypointIndex = 0;
        engine::Ref<engine::Transform> LookAyTarget;
    };

    /// A cutscene has finished or was passed over: what waits for the level's start may go.
    static inline engine::Event<> OnCompletePathStatic;

    float _delayAfterCompletePath = 1;  ///< s of game time on the last frame before control returns
    engine::Ref<DollyPointTracker> _dollyPointTracker;
    engine::Ref<dolly::VirtualCamera> _virtualCamera;
    engine::Ref<engine::Transform> _targetTransform;  ///< the point the camera looks at
    engine::Ref<engine::Object> _root;                ///< the rig, switched on at the start
    bool _useLookAtTarget = true;
    bool _smoothTransition = true;
    float _smoothTransitionTime = 1;  ///< s of a look-at move
    std::vector<LookAtObjectViaTime> _lookAtObjectViaTimes;
    bool _smoothStartFlag = false;
    float _smoothStartSec = 2;  ///< s of the slow start
    float _smoothStartSpeed = 0.09f;
    float _smoothFinihSpeed = 0.12f;
    engine::Ref<engine::Camera> cam;  ///< the player's camera, switched off during the flight

    /// Starts the flight.
    engine::Routine Initialize();
    /// Runs the cart to the path's end at once; the flight ends on the next frame without its pause.
    void Skip();
    /// Gives control back: the player's camera and the HUD return, and the rig goes.
    virtual void CompletePath();
    bool Skipped() const { return _skip; }

protected:
    void OnCreate() override;
    /// The start's first steps: the rig on, the camera aimed, the slow start, the HUD hidden and the car held.
    void BeginFlight();
    engine::Routine SlowStart();
    engine::Routine CompleteAfterDelay();

    bool _skip = false;

private:
    void OnWaypoint(int index);
    void OnPathEnd();
};

/// The cutscene of one level of some scenarios, played when the run reaches that level, and with `_showOnce` only
/// until the player has seen it.
class CutsceneScenarioCamera : public CutsceneCamera {
public:
    bool _show = true;
    bool _skipCutScene = false;
    bool _showOnce = false;
    int _levelNumber = 0;
    std::vector<std::shared_ptr<const ScenarioData>> _scenarioDatas;
    std::string ShowCutsceneKey = "ShowCutscene";

    int LevelNumber() const { return _levelNumber; }
    void OverrideParameters(int levelNumber, bool skipCutScene);
    /// Started by the level's entry point: plays the flight when it is due, passes it over when the run says so.
    engine::Routine Initialize();
    void CompletePath() override;
};
