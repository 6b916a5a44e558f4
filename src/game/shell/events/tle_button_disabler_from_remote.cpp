/*
 * Switches its object off at creation if progress is loaded with time-limited events disabled;
 * otherwise leaves it alone.
 */
#include "game/shell/events/tle_button_disabler_from_remote.h"

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

void TLEButtonDisablerFromRemote::OnCreate() {
    const PlayerProgress* save = GameContext::LoadedProgress();
    if (save && !save->TimeLimitedEventsData.IsEnabled) Owner().SetActive(false);
}
