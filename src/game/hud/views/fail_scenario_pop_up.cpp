#include "game/hud/views/fail_scenario_pop_up.h"

#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_ad_manager.h"
#include "game/shell/boot/game_context.h"

namespace {
void Show(engine::Ref<engine::Object>& part, bool shown) {
    if (engine::Object* object = part.Get()) object->SetActive(shown);
}
}  // namespace

void FailScenarioPopUp::OnEnable() { Owner().SetActive(false); }

void FailScenarioPopUp::SetActivePanel(FailScenarioPopUpCategory category) {
    if (category == FailScenarioPopUpCategory::FailPopUp) return;
    Show(_root, true);
    Show(_failPopUp, false);
    Show(_skipText, category == FailScenarioPopUpCategory::SkipComplete);
    Show(_adNotReadyPopUp, category == FailScenarioPopUpCategory::AdNotReady);
}

void FailScenarioPopUp::Skip() {
    GameAdManager* ads = GameAdManager::Instance();
    if (!ads || !GameAdManager::IsRewardedReady()) return;
    ads->ShowRewarded(
        this, [this] { SkipSucssessed(); }, nullptr);
}

void FailScenarioPopUp::SkipSucssessed() {
    SetActivePanel(FailScenarioPopUpCategory::SkipComplete);
    ScenarioUtils::CompleteLevel();
    OnClickSkip.Raise();
}

void FailScenarioPopUp::ChangeCar() {
    if (gameplayManager* level = gameplayManager::instance.Get()) level->clickOpenSelectCar();
    ClosePanel();
}

void FailScenarioPopUp::ClosePanel() { Show(_root, false); }
