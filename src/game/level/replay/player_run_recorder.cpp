/*
 * Runs a stopwatch and record buttons around the runRecorder, and remembers where the car stood so
 * that a take replays from its starting place. startRecord stores that pose; stopRecord makes the
 * car kinematic and starts ChangePos, which repairs it, puts it back and then freezes time.
 * playRecord releases the car and lets time run, while OnFrame counts recordTime up to
 * recordTimeMax and pauses there. Pausing works through the time scale alone, so the playback
 * keeps its place.
 */
#include "game/level/replay/player_run_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/run_recorder.h"
#include "game/level/reset_button.h"

namespace {
/// m²: the car stands back at its start once it is this close.
constexpr float kAtStartSquared = 1e-10f;
constexpr double kMillisecondsPerSecond = 1000;
constexpr long kMillisecondsPerMinute = 60000;
constexpr long kMinutesPerHour = 60;
}  // namespace

std::string StopwatchText(float seconds) {
    // Infinity and NaN cannot be rounded to an integer, so they read as zero, as negative times do
    // below.
    if (!std::isfinite(seconds)) seconds = 0;
    const long total = std::lround(std::max(0.0, seconds * kMillisecondsPerSecond));
    // 83.456 s is 83456 ms and reads 01:23:456. Hours are dropped, so exactly one hour reads
    // 00:00:00.
    const long minutes = total / kMillisecondsPerMinute % kMinutesPerHour;
    const long wholeSeconds = total / 1000 % 60;
    const long milliseconds = total % 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", minutes, wholeSeconds, milliseconds);
    return text;
}

void playerRunRecorder::OnStart() {
    recorder = runRecorder::instance.Get();
    if (runRecorder* front = recorder.Get()) front->OnDrivingCameraBack.Add(this, &playerRunRecorder::abortRecord);
    TakeCar();
}

// Keeps the car and body it has when no car is loaded. OnFrame tries again as long as either is
// missing.
void playerRunRecorder::TakeCar() {
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* root = driver ? driver->loadedcar.Get() : nullptr;
    if (!root) return;
    car = root;
    rigid = root->Get<engine::RigidBody>();
}

void playerRunRecorder::OnFrame() {
    if (nowRecording) {
        recordTime += engine::Time::Delta();
        ShowStopwatch();
    }
    if (nowPlayingRecord) {
        if (recordTime < recordTimeMax) {
            recordTime += engine::Time::Delta();
            ShowStopwatch();
        } else {
            // Set to the exact maximum, because playRecord compares the two for equality to tell
            // that the take has run out.
            recordTime = recordTimeMax;
            nowPlayingRecord = false;
            ShowStopwatch();
            pauseRecord();
        }
    }
    if (!car || !rigid) TakeCar();
}

void playerRunRecorder::ShowStopwatch() {
    const std::string reading = StopwatchText(recordTime);
    if (engine::Text* watch = secundomer.Get()) watch->text = reading;
    if (engine::Text* watch = secundomer2.Get()) watch->text = reading;
}

void playerRunRecorder::Show(engine::Ref<engine::Object>& button, bool shown) {
    if (engine::Object* object = button.Get()) object->SetActive(shown);
}

void playerRunRecorder::SetKinematic(bool kinematic) {
    if (engine::RigidBody* body = rigid.Get()) body->SetKinematic(kinematic);
}

void playerRunRecorder::startRecord() {
    TakeCar();
    recordTime = recordTimeMax = 0;
    nowRecording = true;
    Show(startRecordBtn, false);
    Show(stopRecordBtn, true);
    if (engine::Transform* body = car.Get()) {
        initRecordPos = body->Position();
        initRecordRot = body->Rotation();
    }
    if (runRecorder* front = recorder.Get()) front->startRecord();
}

void playerRunRecorder::stopRecord() {
    SetKinematic(true);
    // The time reached becomes the take's length, and the stopwatch returns to zero so that the
    // next play starts from the beginning.
    recordTimeMax = recordTime;
    recordTime = 0;
    Show(startRecordBtn, true);
    Show(stopRecordBtn, false);
    // Read before the flag is cleared below: time is frozen afterwards only if a recording really
    // ended here.
    const bool wasRecording = nowRecording;
    if (runRecorder* front = recorder.Get()) {
        front->startRecord();  // ends and saves the recording
        front->hideVehicleCam();
    }
    runRecorder::RequestInterstitial();
    if (runRecorder* front = recorder.Get()) front->nowPlayingRecord = false;
    Show(recordPanel, false);
    Show(playRecordBtn, true);
    Show(pauseRecordBtn, false);
    nowPause = true;
    StartRoutine(ChangePos(wasRecording));
    nowRecording = false;
}

engine::Routine playerRunRecorder::ChangePos(bool stopTimeAfter) {
    // The take replays the drive from a whole car, so that a crash in it happens again rather than on the wreck.
    resetButton::Repair(car.Get());
    // Drops the speed left over from the drive, so that the car stands still once it is back.
    if (engine::RigidBody* body = rigid.Get()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    if (engine::Transform* body = car.Get()) body->SetPose(initRecordPos, initRecordRot);
    engine::Ref<engine::Transform> watched = car;
    const engine::Vec3 start = initRecordPos;
    // Holds its own reference to the car rather than the recorder's. If the car is gone the wait
    // ends; otherwise it must be within 0.01 mm of the start, the root of 1e-10 m².
    auto backAtStart = [watched, start] {
        const engine::Transform* body = watched.Get();
        if (!body) return true;
        const engine::Vec3 away = body->Position() - start;
        return glm::dot(away, away) < kAtStartSquared;
    };
    co_await engine::Until(backAtStart);
    // Comes after the wait, so that time still runs while the car settles at its start.
    if (stopTimeAfter) engine::Time::SetScale(0);
}

void playerRunRecorder::playRecord() {
    if (recordTime == recordTimeMax) replayRecord();
    SetKinematic(false);
    nowPause = false;
    Show(pauseRecordBtn, true);
    Show(playRecordBtn, false);
    engine::Time::SetScale(1);
    runRecorder* front = recorder.Get();
    // If the front is still playing, this press resumes a paused take and the time scale above is
    // enough. Otherwise playback has to be started.
    if (front && !front->nowPlayingRecord) {
        front->playRecord();
        nowPlayingRecord = true;
    }
}

void playerRunRecorder::pauseRecord() {
    nowPause = true;
    Show(playRecordBtn, true);
    Show(pauseRecordBtn, false);
    engine::Time::SetScale(0);
}

void playerRunRecorder::replayRecord() {
    nowPlayingRecord = false;
    recordTime = 0;
    nowPause = true;
    runRecorder::RequestInterstitial();
    SetKinematic(true);
    if (runRecorder* front = recorder.Get()) front->stopRecord();
    Show(playRecordBtn, true);
    Show(pauseRecordBtn, false);
    const engine::Transform* body = car.Get();
    // A car already exactly at the start needs no move. Otherwise time must run again for the
    // routine, which freezes it when done.
    if (body && body->Position() != initRecordPos) {
        engine::Time::SetScale(1);
        StartRoutine(ChangePos(true));
    }
}

// Unlike replayRecord, leaves the car where it is and gives it back to physics, since the driving
// camera has returned.
void playerRunRecorder::abortRecord() {
    nowPlayingRecord = false;
    recordTime = 0;
    if (runRecorder* front = recorder.Get()) front->stopRecord();
    Show(playRecordBtn, true);
    Show(pauseRecordBtn, false);
    SetKinematic(false);
}

void playerRunRecorder::openRecorderWindow() {
    Show(recordPanel, true);
    Show(startRecordBtn, true);
    Show(stopRecordBtn, false);
}

void playerRunRecorder::closeRecordWindow() {
    SetKinematic(false);
    Show(startRecordBtn, true);
    Show(stopRecordBtn, false);
    Show(recordPanel, false);
    nowRecording = false;
    if (runRecorder* front = recorder.Get()) {
        // The front's startRecord is a toggle, so calling it with no recording under way would
        // begin one.
        if (front->nowRecord) front->startRecord();  // ends and keeps the recording
        // Whether it was recording or playing, the respawn button and the fall-out check work again.
        front->stopRecord();
        front->nowPlayingRecord = front->nowRecord = false;
    }
    // A pause or a finished ChangePos may have left time frozen.
    engine::Time::SetScale(1);
}
