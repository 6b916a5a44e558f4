/*
 * Turns a car's stay in a trigger into slow motion and a scenario offer on the HUD card.
 * _carInTrigger is the one state behind it: entering sets it, and an exit, a change of car or the
 * marker being disabled clears it, each restoring the time scale. Exit and car change share Left,
 * which hides the card after a delay, while disabling hides it at once.
 */
#include "game/scenarios/entry/scenario_marker.h"

#include "engine/physics/collider.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/coroutine_handler.h"
#include "framework/localisation/localization_manager.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/scenario_offer_view.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/time_manager.h"
#include "packages/drive/car_controller.h"

namespace {

// The card is looked up anew on each call, so nothing holds on to a HUD that may be gone; null
// means there is no HUD or no card.
gameplay_ui::ScenarioView* Card() {
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    engine::Object* view = hud ? hud->ScenarioView.Get() : nullptr;
    return view ? view->Get<gameplay_ui::ScenarioView>() : nullptr;
}

// The test is made at the root of the collider's hierarchy, so any part of a car counts, not just
// its body.
bool OfACar(const engine::Collider& other) { return other.Owner().Root().Get<drive::CarController>() != nullptr; }

}  // namespace

void ScenarioMarker::OnCreate() { Listen(gameplayManager::OnChangeCar, &ScenarioMarker::CarChanged); }

void ScenarioMarker::OnDisable() {
    // A marker without a car inside must not touch the time scale, which another marker may be
    // holding down.
    if (!_carInTrigger) return;
    // No exit follows for a car inside a marker that is gone: its slow motion would last for the rest of the drive.
    _carInTrigger = false;
    _carCollider = nullptr;
    TimeManager::SetTimeScale(1);
    gameplay_ui::ScenarioView* card = Card();
    // The card is shared, so it is hidden only if it still shows one of this marker's two
    // scenarios; an offer made by another marker stays.
    if (card && card->Offered() &&
        (card->Offered() == _scenarioData.get() || card->Offered() == _scenarioDataVariantG.get()))
        card->Hide();
}

void ScenarioMarker::UpdateView() {
    if (!_scenarioData) return;
    // With no icon path the image keeps the texture it already has.
    if (engine::Image* icon = _scenarioIcon.Get(); icon && !_scenarioData->ScenarioIcon.empty())
        icon->texture = engine::Resources::Load<engine::Texture>(_scenarioData->ScenarioIcon);
    if (engine::Text* name = _scenarioNameText.Get())
        name->text = framework::LocalizationManager::GetString(_scenarioData->ScenarioNameUIKey);
}

void ScenarioMarker::OnTriggerEnter(engine::Collider& other) {
    // A car can have several colliders; the flag lets only the first one slow the time and show
    // the card.
    if (_carInTrigger || !OfACar(other)) return;
    _carInTrigger = true;
    _carCollider = other;
    TimeManager::SetTimeScale(kSlowTime);
    // The variant is offered when the check accepts it, otherwise the normal scenario; OnDisable
    // has to compare with both for this reason.
    if (gameplay_ui::ScenarioView* card = Card())
        card->Show(ScenarioUtils::IsCanGetScenarioDataVariantG(_scenarioDataVariantG.get()) ? _scenarioDataVariantG
                                                                                            : _scenarioData);
}

void ScenarioMarker::OnTriggerExit(engine::Collider& other) {
    // The first car collider to leave ends the stay, and those that follow find the flag cleared
    // and do nothing.
    if (!_carInTrigger || !OfACar(other)) return;
    Left();
}

void ScenarioMarker::CarChanged(drive::CarController&) {
    if (_carInTrigger) Left();
}

void ScenarioMarker::Left() {
    _carInTrigger = false;
    _carCollider = nullptr;
    TimeManager::SetTimeScale(1);
    // The callback captures nothing and finds the card when it fires, so it does not depend on
    // this marker still existing two seconds later.
    framework::DelayedCallHandler::DelayedCallScaled(
        [] {
            if (gameplay_ui::ScenarioView* card = Card()) card->Hide();
        },
        kHideAfter);
}
