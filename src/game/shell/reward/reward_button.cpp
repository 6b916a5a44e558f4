#include "game/shell/reward/reward_button.h"

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/reward/seven_day_reward_service.h"

void RewardButton::OnCreate() {
    if (GameContext::Instance) service_ = GameContext::Instance->SevenDayRewardService;
    if (service_) Listen(*service_, service_->OnStateChanged, &RewardButton::Refresh);
    if (_rewardsButton)
        _rewardsButton->onClick.Add(this, [this] {
            if (service_) service_->ShowWindow(_source);
        });
}

void RewardButton::OnEnable() { Refresh(); }

void RewardButton::Refresh() {
    bool visible = service_ && service_->IsButtonVisible();
    if (_rewardsButton) _rewardsButton->Owner().SetActive(visible);
    if (_rewardsBadge) _rewardsBadge->SetActive(visible && service_->CanClaimToday());
}
