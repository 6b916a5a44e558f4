/*
 * Samples its owner's position and Euler angles once per physics step and plays them back at the
 * same pace, with `frameN` as the playback index.
 */
#include "game/level/replay/camera_recorder.h"

#include "engine/scene/object.h"

void cameraRecorder::startRecord() {
    // A second call ends the recording and keeps the take.
    nowRecording = !nowRecording;
    if (nowRecording) {
        pos.clear();
        rot.clear();
    }
    mod = nowRecording ? kRecording : kIdle;
}

void cameraRecorder::playRecord() {
    nowPlaying = true;
    frameN = 0;
    mod = kPlaying;
}

void cameraRecorder::stopPlaying() {
    nowRecording = nowPlaying = syncModeRecord = false;
    mod = kIdle;
}

void cameraRecorder::OnPhysicsStep() {
    engine::Object& self = Owner();
    if (nowRecording) {
        pos.push_back(self.Position());
        rot.push_back(self.EulerAngles());
    }
    if (!nowPlaying) return;
    // Also ends playback of an empty take.
    if (frameN >= static_cast<int>(pos.size()) || frameN >= static_cast<int>(rot.size())) {
        frameN = 0;
        nowPlaying = false;
        mod = kIdle;
        return;
    }
    self.SetPosition(pos[static_cast<size_t>(frameN)]);
    self.SetEulerAngles(rot[static_cast<size_t>(frameN)]);
    ++frameN;
    // Three samples take three steps; playback goes idle within the third.
    if (frameN >= static_cast<int>(pos.size())) {
        frameN = 0;
        nowPlaying = false;
        mod = kIdle;
    }
}
