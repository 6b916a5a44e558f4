#include "game/garage/showroom/rewarded_ad_counter_view.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/garage/unlock/car_unlock_progress.h"
#include "game/shell/boot/game_context.h"

void RewardedAdCounterView::SetUnlocked() {
    StopCountdown();
    SetCounter("");
}

void RewardedAdCounterView::SetCounter(const std::string& text) {
    if (engine::Text* shown = counterText.Get()) {
        shown->text = text;
        shown->Owner().SetActive(!text.empty());
    }
}

void RewardedAdCounterView::StartCountdown(int carId) {
    countdownCar_ = carId;
    shownSeconds_ = -1;
    OnFrame();
}

void RewardedAdCounterView::StopCountdown() {
    countdownCar_ = -1;
    if (engine::Object* cover = blocker.Get()) cover->SetActive(false);
}

void RewardedAdCounterView::OnFrame() {
    if (countdownCar_ < 0 || !GameContext::Instance) return;
    int left = CarUnlockProgress::CooldownSecondsLeft(GameContext::Instance->PlayerProgress(), countdownCar_,
                                                      engine::Clock::Now());
    if (left <= 0) {
        StopCountdown();
        return;
    }
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    if (engine::Object* cover = blocker.Get()) cover->SetActive(true);
    if (engine::Text* shown = blockerText.Get()) shown->text = std::to_string(left);
}
