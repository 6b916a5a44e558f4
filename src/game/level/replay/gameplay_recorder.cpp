/*
 * Turns the window's buttons and slider into calls on the runRecorder and its CarRecorder, with
 * recordState deciding what a press means. Stopping a take sets the range of both sliders in
 * samples and plays it at once. The time shown is counted here from frame deltas, apart from the
 * CarRecorder's own clock, and onSliderChange brings both to the same sample. Code moves the
 * sliders without notifying, so showing progress does not count as a drag.
 */
#include "game/level/replay/gameplay_recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/config.h"
#include "game/level/replay/car_recorder.h"
#include "game/level/replay/player_run_recorder.h"
#include "game/level/replay/run_recorder.h"
#include "game/level/reset_button.h"

namespace {
/// A paused take resumes no earlier than this sample, so that the car has a previous pose to come from.
constexpr int kFirstResumeSample = 1;
}  // namespace

void gameplayRecorder::OnStart() {
    resetBtn = resetButton::instance.Get();
    recorder = runRecorder::instance.Get();
}

void gameplayRecorder::Show(engine::Ref<engine::Object>& element, bool shown) {
    if (engine::Object* object = element.Get()) object->SetActive(shown);
}

// The session's config keeps its own copy of the scale, so both are set together.
void gameplayRecorder::SetTimeScale(float scale) {
    engine::Time::SetScale(scale);
    if (config* session = config::instance.Get()) session->globalTimeScale = scale;
}

void gameplayRecorder::openRecordWindow() { Show(recordPanel, true); }

void gameplayRecorder::clickStartRecord() {
    Show(startRecordBtn, false);
    Show(stopRecordBtn, true);
    recordState = stateRecord::record;
    if (runRecorder* front = recorder.Get()) front->startRecord();
}

void gameplayRecorder::clickStopRecord() {
    Show(stopRecordBtn, false);
    Show(playRecordBtn, true);
    Show(sliderWindow, true);
    recordState = stateRecord::stop;
    runRecorder* front = recorder.Get();
    if (front) front->startRecord();  // ends and saves the take
    // timeVal has counted up during the recording, so it is the take's length and must be copied
    // before it is cleared.
    timeMax = timeVal;
    timeVal = 0;
    frameVal = 0;
    CarRecorder* take = front ? front->recorder.Get() : nullptr;
    maxFrames = take ? static_cast<int>(take->Inputs.size()) : 0;
    for (engine::Slider* bar : {slider.Get(), sliderFake.Get()})
        if (bar) bar->maxValue = static_cast<float>(maxFrames);
    // Recording held the respawn button; the take plays from a repaired car, which needs it back.
    if (resetButton* hub = resetBtn.Get()) hub->SetInteractive(true);
    clickPlayRecord();
}

void gameplayRecorder::clickPlayRecord() {
    // Resuming is a jump to pauseFrame. The slider is set first because onSliderChange reads it
    // and ignores its argument, and the state must already be play or the call would be handled as
    // a drag while paused.
    if (recordState == stateRecord::pause) {
        if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(static_cast<float>(pauseFrame));
        Show(playRecordBtn, false);
        Show(pauseRecordBtn, true);
        recordState = stateRecord::play;
        SetTimeScale(1);
        onSliderChange(pauseFrame);
        return;
    }
    if (resetButton* hub = resetBtn.Get()) hub->reset(resetButton::InterstitialSource::none, false);
    Show(playRecordBtn, false);
    Show(pauseRecordBtn, true);
    recordState = stateRecord::play;
    if (runRecorder* front = recorder.Get()) front->playRecord();
}

void gameplayRecorder::clickPauseRecord() {
    Show(pauseRecordBtn, false);
    Show(playRecordBtn, true);
    recordState = stateRecord::pause;
    SetTimeScale(0);
    const engine::Slider* shown = sliderFake.Get();
    pauseFrame = std::max(kFirstResumeSample, shown ? static_cast<int>(shown->Value()) : 0);
}

void gameplayRecorder::onSliderChange(int) {
    const engine::Slider* bar = slider.Get();
    frameVal = bar ? static_cast<int>(std::lround(bar->Value())) : 0;
    if (engine::Slider* shown = sliderFake.Get()) shown->SetValueWithoutNotify(static_cast<float>(frameVal));
    // Sample 150 of 600 in a 10 s take shows 2.5 s. An empty take shows 0 instead of dividing by
    // zero.
    timeVal = maxFrames > 0 ? timeMax * static_cast<float>(frameVal) / static_cast<float>(maxFrames) : 0;
    if (engine::Text* text = textTime.Get()) text->text = StopwatchText(timeVal);
    // A drag while paused stays paused and only moves the point to resume from. In the other
    // states it switches to play.
    if (recordState == stateRecord::pause) {
        pauseFrame = std::max(kFirstResumeSample, frameVal);
    } else {
        Show(playRecordBtn, false);
        Show(pauseRecordBtn, true);
        recordState = stateRecord::play;
    }
    runRecorder* front = recorder.Get();
    if (CarRecorder* take = front ? front->recorder.Get() : nullptr) {
        // Play is a toggle, so without this a drag during playback would stop the take instead of
        // moving within it.
        take->stopPlaying();
        take->Play(frameVal);
        take->forceRedraw = true;
    }
}

void gameplayRecorder::clickReturnRecord() {
    if (runRecorder* front = recorder.Get()) front->stopRecord();
    timeVal = 0;
    frameVal = 0;
    if (config* session = config::instance.Get()) session->globalTimeScale = 1;
}

void gameplayRecorder::closeRecordWindow() {
    clickReturnRecord();
    Show(startRecordBtn, true);
    for (engine::Ref<engine::Object>* hidden :
         {&stopRecordBtn, &playRecordBtn, &pauseRecordBtn, &recordPanel, &sliderWindow})
        Show(*hidden, false);
    recordState = stateRecord::non;
    timeMax = 0;
    SetTimeScale(1);
    runRecorder* front = recorder.Get();
    if (CarRecorder* take = front ? front->recorder.Get() : nullptr) take->curFrame = 0;
    if (engine::Text* text = textTime.Get()) text->text = StopwatchText(0);
}

void gameplayRecorder::OnFrame() {
    const engine::Object* panel = recordPanel.Get();
    if (!panel || !panel->ActiveInHierarchy()) return;
    if (recordState != stateRecord::record && recordState != stateRecord::play) return;
    // Recording counts on without a limit, while playback holds at timeMax. A last step that
    // overshoots is pulled back on the next frame.
    if (recordState == stateRecord::record)
        timeVal += engine::Time::Delta();
    else
        timeVal = timeVal < timeMax ? timeVal + engine::Time::Delta() : timeMax;
    ShowTime();
}

void gameplayRecorder::ShowTime() {
    if (engine::Text* text = textTime.Get()) text->text = StopwatchText(timeVal);
    engine::Slider* shown = sliderFake.Get();
    if (!shown) return;
    const float share = timeMax > 0 ? timeVal / timeMax : 0;
    // Rounds down to a whole sample: 2.5 s of a 10 s take with 600 samples gives 150. While no
    // length is known, the slider rests at its minimum.
    const float value = timeMax > 0 ? std::floor(share * static_cast<float>(maxFrames)) : shown->minValue;
    shown->SetValueWithoutNotify(value);
}
