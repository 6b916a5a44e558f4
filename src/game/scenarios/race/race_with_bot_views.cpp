/*
 * Shows and hides the lead race's sliders and finds both race views through the HUD singleton,
 * looking them up afresh on each call instead of caching them.
 */
#include "game/scenarios/race/race_with_bot_views.h"

#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"

void RaceWithBotScenarioSlidersView::Show() { Owner().SetActive(true); }

void RaceWithBotScenarioSlidersView::Hide() { Owner().SetActive(false); }

namespace raceViews {

namespace {
template <class View>
View* OnHud(engine::Ref<engine::Object> GameplayUiHolder::*slot) {
    // A missing HUD or an empty slot ends the lookup with null, so callers must test the result
    // before using it.
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    engine::Object* view = hud ? (hud->*slot).Get() : nullptr;
    return view ? view->Get<View>() : nullptr;
}
}  // namespace

RaceWithBotScenarioSlidersView* Sliders() {
    return OnHud<RaceWithBotScenarioSlidersView>(&GameplayUiHolder::RaceWithBotScenarioSlidersView);
}

RaceWithBotScenatioPanelsView* Panels() {
    return OnHud<RaceWithBotScenatioPanelsView>(&GameplayUiHolder::RaceWithBotScenatioPanelsView);
}

}  // namespace raceViews
