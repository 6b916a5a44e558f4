#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/utils/state_machine.h"

namespace engine {
class Object;
}

/// The showroom's action buttons: the spawn button for a car the player may drive, the unlock button and its note
/// for a car that takes rewarded ads.
class CarInteractiveButtonsStateMachine : public engine::Component {
public:
    static constexpr const char* FREE_OR_UNLOCKED_STATE = "FreeOrUnlocked";
    static constexpr const char* REWARDED_AD_STATE = "RewardedAD";

    engine::Ref<engine::Object> _spawnBtn;
    engine::Ref<engine::Object> _rewardedUnlockInfo;
    engine::Ref<engine::Object> _unlockBtn;

    void Initialize();
    void SetState(const std::string& name);
    /// The state entered last; empty before the first.
    const std::string& State() const { return current_; }

private:
    std::unique_ptr<framework::StateMachine<std::string>> _stateMachine;
    std::string current_;
};
