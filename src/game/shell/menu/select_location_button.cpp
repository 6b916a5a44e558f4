/*
 * Answers a press on a map's button: it notes the place for analytics, then either fires the fast
 * start button or opens the map's page of start places. The saved flag that decides between them
 * is read once, at creation, so a later change does not reach this button.
 */
#include "game/shell/menu/select_location_button.h"

#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

void SelectLocationButton::OnCreate() {
    GameContext* context = GameContext::Instance.Get();
    _isFastStartEnabled = context && context->PlayerProgressService && context->PlayerProgressService->Progress &&
                          context->PlayerProgress().FastStartEvironmentData.IsFastStartEnabled;
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, &SelectLocationButton::Press);
}

void SelectLocationButton::Press() {
    // Set before either way is taken, because menuController::LoadLevel uses this name for its
    // level event and then empties it.
    LevelsAnalytics::location = _locationAnalytics;
    if (_isFastStartEnabled) {
        if (engine::Button* start = _fastStartSpawnButton.Get()) {
            start->onClick();
            return;
        }
        engine::Log::Warning("[SelectLocationButton] {} has no first start place to drive from; showing its page",
                             _locationAnalytics);
    }
    // Also reached when fast start is on but has no button, so the press still opens the page.
    if (menuController* menu = _menuController.Get()) menu->clickOpenLocationPreset(_locationIndex, _menuPanelType);
}
