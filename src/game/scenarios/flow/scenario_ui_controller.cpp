/*
 * Turns two signals, a completed level and a skip in the fail pop-up, into one finish: a sound, a
 * wait, then OnCompleteSound.
 */
#include "game/scenarios/flow/scenario_ui_controller.h"

#include "game/hud/views/fail_scenario_pop_up.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/session_data_manager.h"

void ScenarioUIController::OnCreate() {
    Listen(ScenarioUtils::OnCompleteLevel, &ScenarioUIController::OnLevelCompleted);
    Listen(FailScenarioPopUp::OnClickSkip, &ScenarioUIController::FinishLevel);
}

void ScenarioUIController::OnLevelCompleted() {
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    // With no current run there is no last level to compare with, and the cutscene flag stays as
    // it is.
    if (args && args->LevelIndex == args->ScenarioData().GetMaxLevelIndex())
        SessionDataManager::SetBool(ShowCutsceneKey, false);
    FinishLevel();
    // Raised even if a finish is already running; a skip heard alone goes straight to FinishLevel
    // and does not raise it.
    OnCrossFinish.Raise();
}

void ScenarioUIController::FinishLevel() {
    if (finishing_.Running()) return;
    if (carAudioController* audio = carAudioController::instance.Get()) audio->PlayFinishSound();
    finishing_ = StartRoutine(WaitAndComplete());
}

engine::Routine ScenarioUIController::WaitAndComplete() {
    co_await engine::Seconds(kFinishWait);
    OnCompleteSound.Raise();
}
