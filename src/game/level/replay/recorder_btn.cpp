/*
 * Ties a button object to the record window. On start it stores the window in a reference all
 * buttons share and puts its own object into the window's empty button slots.
 */
#include "game/level/replay/recorder_btn.h"

#include "engine/scene/object.h"
#include "game/level/replay/player_run_recorder.h"

void recorderBtn::OnStart() {
    playerRecorder = playerRunRecorder::instance.Get();
    playerRunRecorder* window = playerRecorder.Get();
    if (!window) return;
    // A window whose scene already named its buttons keeps them, and their state with them.
    if (playRecordBtn && !window->playRecordBtn) window->playRecordBtn = Owner();
    if (pauseRecordBtn && !window->pauseRecordBtn) {
        window->pauseRecordBtn = Owner();
        // Pause has nothing to act on before playback, so a pause button registered here starts
        // hidden.
        Owner().SetActive(false);
        return;
    }
    if (startRecordBtn && !window->startRecordBtn) window->startRecordBtn = Owner();
    if (stopRecordBtn && !window->stopRecordBtn) window->stopRecordBtn = Owner();
}

void recorderBtn::click() {
    playerRunRecorder* window = playerRecorder.Get();
    if (!window) return;
    // The flags are independent: with both stop and play set, one click runs `stopRecord` and then
    // `playRecord`.
    if (firstRecordBtn) window->openRecorderWindow();
    if (startRecordBtn) window->startRecord();
    if (stopRecordBtn) window->stopRecord();
    if (closeRecordBtn) window->closeRecordWindow();
    if (playRecordBtn) window->playRecord();
    if (pauseRecordBtn) window->pauseRecord();
    if (replayRecordBtn) window->replayRecord();
}
