#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
class CollisionManager;

namespace engine {
class Record;
}

/// Records a drive of the player's car frame by frame (the driver's inputs, the car's pose and velocities) and plays
/// it back: the car controller takes the recorded inputs instead of the player's, and the car is moved along the
/// recorded poses, interpolated by time. A respawn during recording is replayed at the same moment. The recorder
/// front adds one to each player's car; it dies with the car.
class CarRecorder : public engine::Component {
public:
    enum class Mode : int { Neutral = 0, Play = 1, Record = 2 };

    /// One sample of what the driver asked.
    struct PlayerInput {
        float time = 0;  ///< s of game time since the recording started
        float throttleInput = 0, brakeInput = 0;
        float steerInput = 0;  ///< -1..1
        float handbrakeInput = 0, clutchInput = 0;
        float boostInput = 0, fuelInput = 0;
        int direction = 1;  ///< 1 forward, -1 reverse
        bool canGoReverse = false;
        int currentGear = 0;
        bool changingGear = false;
        bool respawn = false;  ///< the car was respawned and repaired just before this sample
        int indicatorsOn = 0;
        bool lowBeamHeadLightsOn = false, highBeamHeadLightsOn = false;
        void Fields(engine::Record& r);
    };
    struct PlayerTransform {
        float time = 0;           ///< s
        engine::Vec3 position{};  ///< world
        engine::Quat rotation{1, 0, 0, 0};
        void Fields(engine::Record& r);
    };
    struct PlayerRigidBody {
        float time = 0;                  ///< s
        engine::Vec3 velocity{};         ///< m/s, world
        engine::Vec3 angularVelocity{};  ///< rad/s, world
        void Fields(engine::Record& r);
    };
    /// A finished recording. Element i of each list belongs to the same frame; times grow with the index.
    struct Recorded {
        std::string recordName = "New Record";
        std::vector<PlayerInput> inputs;
        std::vector<PlayerTransform> transforms;
        std::vector<PlayerRigidBody> rigids;
        void Fields(engine::Record& r);
        /// The inputs' times, for the timeline.
        std::vector<float> Times() const;
    };

    int nFrame = 0;  ///< playback frames, reset when playback starts or stops
    bool isPlaying = false;
    /// The recording to play, and the last one saved.
    std::optional<Recorded> recorded;
    engine::Ref<drive::CarController> carController;  ///< the controller on this object unless set
    std::vector<PlayerInput> Inputs;                  ///< samples of the current recording
    std::vector<PlayerTransform> Transforms;
    std::vector<PlayerRigidBody> Rigidbodies;
    engine::Ref<CollisionManager> colManager;
    Mode mode = Mode::Neutral;
    bool forceRedraw = false;  ///< the replay window seeked
    int curFrame = 0;          ///< the sample the last `Play(int)` started at

    /// Starts a new recording, or ends the current one and saves it.
    void Record();
    /// Turns the current samples into a record, named by its place in the shared list and the car, and shelves it.
    void SaveRecord();
    /// Toggles playback of the current record from sample `frame` (clamped to the last).
    void Play(int frame);
    /// Makes `record` current and toggles playback from its start.
    void Play(const Recorded& record);
    /// Ends playback and hands the car back to the player.
    void Stop();
    /// Ends playback without touching who drives the car.
    void stopPlaying();

    /// s on the playback clock: 0 at the record's start.
    float PlaybackClock() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

    void ReplayUpdate();
    int FindDataIndexForTime(float targetTime) const;
    float CalculateInterpolationFactor(float currentTime, int prevIndex, int nextIndex) const;
    void ApplyInputData(int index);
    void ApplyTransformData(const PlayerTransform& sample, const PlayerRigidBody* motion);
    void ApplyInterpolatedTransformData(int prevIndex, int nextIndex, float t);
    void RecordSample();
    void SetExternal(bool external);
    void ResetButton_OnResetCar();
    drive::CarController* Controller();

    bool _changedCar = false;  ///< a respawn during recording not yet written into a sample
    double recordStartTime = 0;
    double playbackStartTime = 0;
    int currentPlaybackIndex = 0;
    int lastAppliedInput_ = -1;  ///< so that a respawn repairs once however many frames show its sample
};
