#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Object;
class RigidBody;
class Text;
class Transform;
}  // namespace engine
class runRecorder;

/// The player's record window: record a drive from where the car stands, stop (the car goes back to where the
/// recording began and the cinematic camera takes over), play, pause, replay from the start, and close.
class playerRunRecorder : public engine::Single<playerRunRecorder> {
public:
    engine::Ref<runRecorder> recorder;
    engine::Ref<engine::Text> secundomer;   ///< the record panel's stopwatch
    engine::Ref<engine::Text> secundomer2;  ///< a second stopwatch that mirrors it
    float recordTime = 0;                   ///< s on the stopwatch
    float recordTimeMax = 0;                ///< s, length of the last recording
    engine::Ref<engine::Object> startRecordBtn, stopRecordBtn, playRecordBtn, pauseRecordBtn;
    /// The record panel: shown while recording, hidden once the replay takes over.
    engine::Ref<engine::Object> recordPanel;
    bool nowRecording = false;
    bool nowPlayingRecord = false;
    engine::Vec3 initRecordPos{0};  ///< where the car stood when the recording began
    engine::Quat initRecordRot{1, 0, 0, 0};
    engine::Ref<engine::Transform> car;
    engine::Ref<engine::RigidBody> rigid;
    bool nowPause = false;

    void openRecorderWindow();
    void closeRecordWindow();
    void startRecord();
    void stopRecord();
    void playRecord();
    void pauseRecord();
    void replayRecord();
    void abortRecord();

private:
    void OnStart() override;
    void OnFrame() override;
    void TakeCar();
    void ShowStopwatch();
    void SetKinematic(bool kinematic);
    static void Show(engine::Ref<engine::Object>& button, bool shown);
    /// Stills the car and puts it back where the recording began; then stops time when `stopTimeAfter`.
    engine::Routine ChangePos(bool stopTimeAfter);
};

/// A stopwatch reading: minutes, seconds and milliseconds, two digits each at least ("01:05:250").
std::string StopwatchText(float seconds);
