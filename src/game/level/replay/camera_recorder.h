#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"

/// Records the world pose of its object (a camera) at every physics step and plays it back, optionally in step with
/// the car's recording: the front starts and stops it along with the car's when `syncMode` is set.
class cameraRecorder : public engine::Single<cameraRecorder> {
public:
    static constexpr engine::Vec4 kIdle{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Vec4 kRecording{1, 0, 0, 1};
    static constexpr engine::Vec4 kPlaying{0, 0, 1, 1};

    engine::Vec4 mod = kIdle;       ///< shows the state on a lamp
    std::vector<engine::Vec3> pos;  ///< world positions
    std::vector<engine::Vec3> rot;  ///< world Euler angles, degrees
    int frameN = 0;                 ///< playback index
    bool nowRecording = false;
    bool nowPlaying = false;
    bool syncMode = false;        ///< follow the car recorder's play and record
    bool syncModeRecord = false;  ///< in sync mode, record when the car plays instead of playing

    /// Toggles recording; a new recording replaces the last.
    void startRecord();
    void playRecord();
    void stopPlaying();

private:
    void OnPhysicsStep() override;
};
