#include "game/shell/reward/reward_button.h"

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/reward/seven_day_reward_service.h"

void RewardButton::OnCreate() {
    if (_rewardsButton)
        _rewardsButton->onClick.Add(this, [this] {
            if (service_) service_->ShowWindow(_source);
        });
}

void RewardButton::OnEnable() {
    if (GameContext::Instance) service_ = GameContext::Instance->SevenDayRewardService;
    if (service_) service_->OnStateChanged.Add(this, &RewardButton::Refresh);
    Refresh();
}

void RewardButton::OnDisable() {
    if (service_) service_->OnStateChanged.Remove(this, &RewardButton::Refresh);
}

void RewardButton::Refresh() {
    bool visible = service_ && service_->IsButtonVisible();
    if (_rewardsButton) _rewardsButton->Owner().SetActive(visible);
    if (_rewardsBadge) _rewardsBadge->SetActive(visible && service_->CanClaimToday());
}
