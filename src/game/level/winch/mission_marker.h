#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Collider;
}

/// What a mission zone of a free-driving map stands for.
struct MissionData {
    enum class MissionType : int { Rally = 0, Jump = 1 };
    int reward = 0;
    int missionIndex = 0;
    MissionType missionType = MissionType::Rally;
};

/// A trigger that announces when the player's car drives into the mission it stands for, and out again. However many
/// of the car's colliders cross it, a visit is one enter and one exit. A car changed inside the zone leaves it then:
/// its colliders are gone and say nothing on their way out, and the next car's entry opens a new visit. A zone switched
/// off with the car inside ends the visit too.
class missionMarker : public engine::Component {
public:
    static inline engine::Event<const MissionData&> OnEnterMission;
    static inline engine::Event<const MissionData&> OnExitMission;

    MissionData _missionData;
    bool _carInTrigger = false;
    bool _isPointsOfInterestEnabled = false;

    const MissionData& Data() const { return _missionData; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void CarChanged(drive::CarController&);
    void Leave();
};

/// A control that announces a mission command when clicked.
class MissionUIEvents : public engine::Component {
public:
    enum class MissionUIEvent : int { None, StartMission, FinishMission, RestartRace, AbortRace };
    static inline engine::Event<MissionUIEvent> OnClick;

    MissionUIEvent missionUIEvent = MissionUIEvent::None;

    void click() { OnClick.Raise(missionUIEvent); }
};
