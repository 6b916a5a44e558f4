/*
 * Switches the pop-up's panels and pairs each stop of the game's time with one release.
 * SetActivePanel stops time for the fail panel and notes it in holding_; the other categories,
 * closing, changing car and destruction go through LetGo.
 */
#include "game/hud/views/fail_scenario_pop_up.h"

#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_ad_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/time_manager.h"
#include "packages/drive/car_controller.h"

namespace {
void Show(engine::Ref<engine::Object>& part, bool shown) {
    if (engine::Object* object = part.Get()) object->SetActive(shown);
}
}  // namespace

void FailScenarioPopUp::OnCreate() {
    ListenForLife(ScenarioUtils::OnFailLevel, &FailScenarioPopUp::ShowAfterFailure);
    ListenForLife(gameplayManager::OnChangeCar, &FailScenarioPopUp::CloseForCar);
}

void FailScenarioPopUp::OnEnable() { Owner().SetActive(false); }

// A scene left while the pop-up held the game must not leave the next one standing still.
void FailScenarioPopUp::OnDestroy() { LetGo(); }

void FailScenarioPopUp::LetGo() {
    // Without a hold of its own the pop-up leaves the time scale alone, so closing it twice cannot
    // override a scale set elsewhere.
    if (!holding_) return;
    holding_ = false;
    TimeManager::SetTimeScale(1);
}

void FailScenarioPopUp::SetActivePanel(FailScenarioPopUpCategory category) {
    const bool failed = category == FailScenarioPopUpCategory::FailPopUp;
    if (failed && !holding_) {
        holding_ = true;
        TimeManager::SetTimeScale(0);
    } else if (!failed) {
        LetGo();
    }
    Show(_root, true);
    Show(_failPopUp, failed);
    Show(_skipText, category == FailScenarioPopUpCategory::SkipComplete);
    Show(_adNotReadyPopUp, category == FailScenarioPopUpCategory::AdNotReady);
}

void FailScenarioPopUp::Skip() {
    GameAdManager* ads = GameAdManager::Instance();
    if (!ads || !GameAdManager::IsRewardedReady()) return;
    // The level is completed in the callback, not here, so the hold stays in place until the
    // callback runs.
    ads->ShowRewarded(
        this, [this] { SkipSucssessed(); }, nullptr);
}

void FailScenarioPopUp::SkipSucssessed() {
    // This also lets time run again, before the level is completed; OnClickSkip comes last, so its
    // listeners find the completion already done.
    SetActivePanel(FailScenarioPopUpCategory::SkipComplete);
    ScenarioUtils::CompleteLevel();
    OnClickSkip.Raise();
}

void FailScenarioPopUp::ChangeCar() {
    LetGo();  // first: the showroom keeps the game still by its own rules
    if (gameplayManager* level = gameplayManager::instance.Get()) level->clickOpenSelectCar();
    Show(_root, false);
}

void FailScenarioPopUp::ClosePanel() {
    LetGo();
    Show(_root, false);
}
