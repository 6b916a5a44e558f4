#pragma once

#include "engine/scene/component.h"

namespace drive {
class CarController;
}
class AutoRespawnView;
class engineJoint;
class TimerPlaytime;

/// Puts a wrecked car back at the start: once its survival chance falls below 5 or its engine dies, a short
/// countdown shows and then the level restarts in place. A reset or a car change calls the countdown off.
class AutoRespawn : public engine::Component {
public:
    static constexpr float kWreckedBelow = 5;      ///< survival chance below which the car counts as wrecked
    static constexpr float kCountdownSeconds = 3;  ///< s from the wreck to the restart
    static constexpr float kWholeChance = 100;

    engine::Ref<TimerPlaytime> _respawnTimer;
    engine::Ref<AutoRespawnView> _view;      ///< the HUD's notice, taken at the first frame
    engine::Ref<::engineJoint> engineJoint;  ///< the car's engine block
    float _currentChance = kWholeChance;     ///< the last survival chance heard
    engine::Ref<drive::CarController> _car;

    /// The countdown off and the notice hidden.
    void Reload();
    /// Whether the car counts as wrecked now.
    bool Wrecked() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void ChanceChanged(float chance) { _currentChance = chance; }
    void TimeUp();
    void CarChanged(drive::CarController& car);
};
