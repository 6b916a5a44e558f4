/*
 * Keeps the daily reward button in step with the ladder and opens its window on a click.
 * Visibility is worked out afresh on enabling and on each `OnStateChanged`; with no service, the
 * button and its badge are hidden.
 */
#include "game/shell/reward/reward_button.h"

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/reward/seven_day_reward_service.h"

namespace {
constexpr const char* kHudSource = "hud";
}

void RewardButton::OnCreate() {
    if (!_menuController && _source != kHudSource) _menuController = Owner().GetInParent<menuController>();
    if (GameContext::Instance) service_ = GameContext::Instance->SevenDayRewardService;
    if (service_) Listen(*service_, service_->OnStateChanged, &RewardButton::Refresh);
    if (_rewardsButton)
        _rewardsButton->onClick.Add(this, [this] {
            if (service_) service_->ShowWindow(Source());
        });
}

void RewardButton::OnEnable() { Refresh(); }

void RewardButton::Refresh() {
    bool visible = service_ && service_->IsButtonVisible();
    if (_rewardsButton) _rewardsButton->Owner().SetActive(visible);
    // `visible` is tested first because it is false without a service, which keeps the call from a
    // null reference.
    if (_rewardsBadge) _rewardsBadge->SetActive(visible && service_->CanClaimToday());
}

std::string RewardButton::Source() const {
    // A menu that was set or found outranks `_source`.
    if (const menuController* menu = _menuController.Get()) return menu->ingameMenu ? "main_menu" : "pause";
    return _source;
}
