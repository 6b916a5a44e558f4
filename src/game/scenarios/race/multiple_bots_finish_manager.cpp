/*
 * Listens to the finish trigger and, once initialised, passes its verdict to the result handler as
 * a win or a loss.
 */
#include "game/scenarios/race/multiple_bots_finish_manager.h"

#include "game/scenarios/race/multiple_bots_finish_trigger.h"
#include "game/scenarios/race/player_result_handler.h"

void MultipleBotsFinishManager::OnCreate() {
    if (MultipleBotsFinishTrigger* trigger = _trigger.Get())
        Listen(*trigger, trigger->OnEnterCheckpoint, &MultipleBotsFinishManager::OnEnterCheckpoint);
}

void MultipleBotsFinishManager::OnEnterCheckpoint(MultipleBotsFinishTrigger& trigger) {
    PlayerResultHandler* results = _playerResultHandler.Get();
    if (!_initialized || !results) return;
    // The `false` of a loss keeps the lead race's sliders hidden after the restart.
    if (trigger.WinRace())
        results->PlayerWin();
    else
        results->PlayerLose({}, false);
}
