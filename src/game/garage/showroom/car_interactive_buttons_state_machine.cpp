/*
 * Switches the showroom's action buttons between two named states, each an enter action that shows
 * its objects and an exit action that hides them. SetState builds the machine on first use, so
 * Initialize need not have run before.
 */
#include "game/garage/showroom/car_interactive_buttons_state_machine.h"

#include "engine/scene/object.h"

namespace {
// The action keeps a reference to the component's field and looks the object up on each run, so
// the field must outlive it.
std::function<void()> Show(engine::Ref<engine::Object>& object, bool shown) {
    return [&object, shown] {
        if (engine::Object* target = object.Get()) target->SetActive(shown);
    };
}
}  // namespace

void CarInteractiveButtonsStateMachine::Initialize() {
    using State = framework::ActionState<std::string>;
    auto bothRewarded = [this](bool shown) {
        return [this, shown] {
            Show(_rewardedUnlockInfo, shown)();
            Show(_unlockBtn, shown)();
        };
    };
    _stateMachine = std::make_unique<framework::StateMachine<std::string>>(
        std::vector<std::shared_ptr<framework::IState<std::string>>>{
            std::make_shared<State>(FREE_OR_UNLOCKED_STATE, Show(_spawnBtn, true), Show(_spawnBtn, false)),
            std::make_shared<State>(REWARDED_AD_STATE, bothRewarded(true), bothRewarded(false))});
    // Everything starts hidden, so that the first state entered shows its own objects alone.
    Show(_spawnBtn, false)();
    bothRewarded(false)();
}

void CarInteractiveButtonsStateMachine::SetState(const std::string& name) {
    if (!_stateMachine) Initialize();
    _stateMachine->Enter(name);
    current_ = name;
}
