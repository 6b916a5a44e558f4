/*
 * Samples the car's inputs, pose and velocities once a frame into three parallel lists, then
 * replays them by elapsed time rather than by frame count. Record is a toggle: one call clears the
 * lists and notes the start time, the next copies them into `recorded` and shelves it. Play sets
 * playbackStartTime so that the clock reads the chosen sample's time. From then on ReplayUpdate
 * looks up the two samples around the clock each frame, applies one sample's inputs and places the
 * car between the two poses. `mode` decides which half of OnFrame runs, so recording and playback
 * exclude each other.
 */
#include "game/level/replay/car_recorder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/storage/record.h"
#include "game/level/gameplay_manager.h"
#include "game/level/replay/record_shelf.h"
#include "game/level/replay/replay_timeline.h"
#include "game/level/reset_button.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_model.h"

namespace {
/// The later sample's inputs apply from this share of the way between two samples on.
constexpr float kLaterInputShare = 0.5f;

/// The short way between two rotations, straight through the four numbers and back to unit length.
engine::Quat NormalisedLerp(engine::Quat from, engine::Quat to, float share) {
    // A quaternion and its negative are the same turn, and a negative dot product means the blend
    // would go the long way round. From (1, 0, 0, 0) to (-1, 0, 0, 0), the halfway sum would be
    // zero without the flip and could not be normalised.
    if (glm::dot(from, to) < 0) to = -to;
    // The straight blend is shorter than one between its ends, so it is scaled back to a valid
    // rotation.
    return glm::normalize(from * (1 - share) + to * share);
}
}  // namespace

void CarRecorder::PlayerInput::Fields(engine::Record& r) {
    r("time", time);
    r("throttleInput", throttleInput);
    r("brakeInput", brakeInput);
    r("steerInput", steerInput);
    r("handbrakeInput", handbrakeInput);
    r("clutchInput", clutchInput);
    r("boostInput", boostInput);
    r("fuelInput", fuelInput);
    r("direction", direction);
    r("canGoReverse", canGoReverse);
    r("currentGear", currentGear);
    r("changingGear", changingGear);
    r("respawn", respawn);
    r("indicatorsOn", indicatorsOn);
    r("lowBeamHeadLightsOn", lowBeamHeadLightsOn);
    r("highBeamHeadLightsOn", highBeamHeadLightsOn);
}

void CarRecorder::PlayerTransform::Fields(engine::Record& r) {
    r("time", time);
    r("position", position);
    r("rotation", rotation);
}

void CarRecorder::PlayerRigidBody::Fields(engine::Record& r) {
    r("time", time);
    r("velocity", velocity);
    r("angularVelocity", angularVelocity);
}

void CarRecorder::Recorded::Fields(engine::Record& r) {
    r("recordName", recordName);
    r("inputs", inputs);
    r("transforms", transforms);
    r("rigids", rigids);
}

// Builds a new list on each call, with index i matching `inputs[i]`. FindDataIndexForTime calls it
// on every playback frame, so that work grows with the length of the take.
std::vector<float> CarRecorder::Recorded::Times() const {
    std::vector<float> times;
    times.reserve(inputs.size());
    for (const PlayerInput& sample : inputs) times.push_back(sample.time);
    return times;
}

void CarRecorder::OnCreate() {
    Listen(resetButton::OnResetCar, &CarRecorder::ResetButton_OnResetCar);
    carController = Owner().Get<drive::CarController>();
}

// Looks for a controller on this object once more, in case it was added after OnCreate. If there
// is none, the one already held stays.
void CarRecorder::OnStart() {
    colManager = CollisionManager::instance.Get();
    if (drive::CarController* own = Owner().Get<drive::CarController>()) carController = own;
}

// The flag waits here until RecordSample writes it into the next sample and clears it, so one
// respawn marks one sample.
void CarRecorder::ResetButton_OnResetCar() {
    if (mode == Mode::Record) _changedCar = true;
}

// Asks the gameplayManager for its car only while no controller is held, and keeps the answer for
// later calls.
drive::CarController* CarRecorder::Controller() {
    if (!carController)
        if (gameplayManager* driver = gameplayManager::instance.Get()) carController = driver->car;
    return carController.Get();
}

void CarRecorder::SetExternal(bool external) {
    if (drive::CarController* controller = carController.Get()) controller->externalInput = external;
}

void CarRecorder::Record() {
    if (mode == Mode::Record) {
        mode = Mode::Neutral;
        SaveRecord();
        return;
    }
    // ReplayUpdate runs only in Mode::Play, so starting a recording also halts a running playback.
    mode = Mode::Record;
    recordStartTime = engine::Time::Now();
    Inputs.clear();
    Transforms.clear();
    Rigidbodies.clear();
}

void CarRecorder::SaveRecord() {
    engine::Log::Info("Record saved!");
    drive::CarController* controller = carController.Get();
    // The count is read before the record is added: with three records shelved and a car named
    // Taxi, the name is 3_Taxi. Without a controller it ends at the underscore.
    std::string name = std::to_string(recordShelf::Count()) + "_" + (controller ? controller->Owner().name : "");
    // The lists are copied, not moved, because gameplayRecorder still reads the size of Inputs
    // after the take has been saved.
    recorded = Recorded{.recordName = name, .inputs = Inputs, .transforms = Transforms, .rigids = Rigidbodies};
    recordShelf::Add(*recorded);
}

void CarRecorder::OnFrame() {
    ReplayUpdate();
    if (!Controller()) return;
    if (mode == Mode::Record) RecordSample();
    // ReplayUpdate returns early while time stands still, and it runs before Controller() may have
    // found the car. Setting the flag again here covers both cases.
    if (mode == Mode::Play) SetExternal(true);
}

// Needs a controller, which OnFrame has checked. Each call adds exactly one entry to each of the
// three lists, and playback relies on that shared index.
void CarRecorder::RecordSample() {
    drive::CarController& controller = *carController;
    // Subtracted in double and only then narrowed, so small steps between frames survive late in a
    // long session.
    const float t = static_cast<float>(engine::Time::Now() - recordStartTime);
    const drive::CarInput& input = controller.input;
    Inputs.push_back({.time = t,
                      .throttleInput = input.throttle,
                      .brakeInput = input.brake,
                      .steerInput = input.steer,
                      .handbrakeInput = input.handbrake,
                      .clutchInput = input.clutch,
                      .boostInput = input.nitro ? 1.0f : 0.0f,
                      .direction = controller.Direction(),
                      .canGoReverse = controller.Direction() < 0 || controller.SpeedKmh() < 1,
                      .currentGear = controller.Gear(),
                      .changingGear = controller.ChangingGear(),
                      .respawn = _changedCar});
    const engine::Object& car = controller.Owner();
    Transforms.push_back({.time = t, .position = car.Position(), .rotation = car.Rotation()});
    const engine::RigidBody& body = controller.Body();
    Rigidbodies.push_back({.time = t, .velocity = body.Velocity(), .angularVelocity = body.AngularVelocity()});
    _changedCar = false;
}

void CarRecorder::Play(int frame) {
    if (!recorded) return;
    const int last = static_cast<int>(recorded->transforms.size()) - 1;
    // With 300 samples, a request for frame 500 gives 299. With none, `last` is -1 and the outer
    // max still gives 0.
    const int at = std::max(0, std::min(frame, last));
    curFrame = at;
    // A call during playback only ends it. To jump to another sample, call stopPlaying first, as
    // gameplayRecorder does.
    if (mode == Mode::Play) {
        mode = Mode::Neutral;
        SetExternal(false);
        return;
    }
    mode = Mode::Play;
    nFrame = 0;
    // No sample has this index, so the first one applied counts as new and its gear and respawn
    // take effect.
    lastAppliedInput_ = -1;
    SetExternal(true);
    isPlaying = true;
    const double now = engine::Time::Now();
    if (!recorded->inputs.empty()) {
        const int sample = std::min(at, static_cast<int>(recorded->inputs.size()) - 1);
        currentPlaybackIndex = sample;
        // Moves the start back by the sample's own time: at 50 s, a sample recorded at 4 s gives a
        // start of 46 s, and the clock reads 4.
        playbackStartTime = now - recorded->inputs[static_cast<size_t>(sample)].time;
    } else {
        currentPlaybackIndex = 0;
        playbackStartTime = now;
    }
    // Places the car at once, so a jump shows even at time scale 0, when ReplayUpdate does
    // nothing. The null leaves the body's velocities as they are.
    if (last >= 0) ApplyTransformData(recorded->transforms[static_cast<size_t>(at)], nullptr);
}

void CarRecorder::Play(const Recorded& record) {
    recorded = record;
    engine::Log::Info("Replaying record " + record.recordName);
    Play(0);
}

void CarRecorder::Stop() {
    isPlaying = false;
    currentPlaybackIndex = 0;
    mode = Mode::Neutral;
    SetExternal(false);
}

// Leaves externalInput alone, and sets the mode to Neutral so that a Play right after it starts
// playback instead of toggling it off.
void CarRecorder::stopPlaying() {
    isPlaying = false;
    nFrame = 0;
    currentPlaybackIndex = 0;
    mode = Mode::Neutral;
}

float CarRecorder::PlaybackClock() const { return static_cast<float>(engine::Time::Now() - playbackStartTime); }

void CarRecorder::ReplayUpdate() {
    if (!isPlaying || mode != Mode::Play || engine::Time::Scale() == 0) return;
    if (!recorded || recorded->inputs.empty()) return;
    const int count = static_cast<int>(recorded->inputs.size());
    const float t = PlaybackClock();
    // The first sample at or after the clock. For samples at 0, 0.1 and 0.2 s and a clock of 0.13
    // s, n is 2 and the factor 0.3: the inputs come from sample 1 and the pose lies 30% of the way
    // from sample 1 to sample 2.
    int n = FindDataIndexForTime(t);
    ++nFrame;
    if (n < count) {
        SetExternal(true);
        if (n > 0) {
            const float factor = CalculateInterpolationFactor(t, n - 1, n);
            // Gears and flags have no value in between, so one whole sample is taken, not a blend.
            ApplyInputData(factor < kLaterInputShare ? n - 1 : n);
            ApplyInterpolatedTransformData(n - 1, n, factor);
        } else {
            // The clock has not passed the first sample, so there is no earlier pose to blend
            // from.
            ApplyInputData(0);
            ApplyTransformData(recorded->transforms[0], recorded->rigids.empty() ? nullptr : &recorded->rigids[0]);
        }
    } else {
        // The clock is past the last sample: playback ends by itself and the player gets the car
        // back.
        isPlaying = false;
        mode = Mode::Neutral;
        SetExternal(false);
        n = 0;
    }
    currentPlaybackIndex = n;
}

int CarRecorder::FindDataIndexForTime(float targetTime) const {
    return replay::FindSampleAtOrAfter(recorded->Times(), targetTime, currentPlaybackIndex);
}

float CarRecorder::CalculateInterpolationFactor(float currentTime, int prevIndex, int nextIndex) const {
    return replay::InterpolationFactor(currentTime, recorded->inputs[static_cast<size_t>(prevIndex)].time,
                                       recorded->inputs[static_cast<size_t>(nextIndex)].time);
}

// The same sample can be applied on several frames when playback draws faster than the recording
// did. The pedals and steering are rewritten each time, the gear and the repair only on the first.
void CarRecorder::ApplyInputData(int index) {
    const PlayerInput& sample = recorded->inputs[static_cast<size_t>(index)];
    const bool firstTime = index != lastAppliedInput_;
    lastAppliedInput_ = index;
    if (drive::CarController* controller = carController.Get()) {
        drive::CarInput& input = controller->input;
        input.throttle = sample.throttleInput;
        input.brake = sample.brakeInput;
        input.steer = sample.steerInput;
        input.handbrake = sample.handbrakeInput;
        input.clutch = sample.clutchInput;
        input.nitro = sample.boostInput > 0;
        // The box in the recorded gear, which gives the recorded direction too: the replay revs and sounds as the
        // drive did, whatever the automatic would have picked on its own.
        if (firstTime && controller->Gear() != sample.currentGear)
            controller->Model().Drive().SetGear(sample.currentGear);
    }
    if (sample.respawn && firstTime) resetButton::Repair(nullptr);
}

void CarRecorder::ApplyTransformData(const PlayerTransform& sample, const PlayerRigidBody* motion) {
    drive::CarController* controller = carController.Get();
    if (!controller) return;
    controller->Owner().SetPose(sample.position, sample.rotation);
    if (motion) {
        controller->Body().SetVelocity(motion->velocity);
        controller->Body().SetAngularVelocity(motion->angularVelocity);
    }
}

void CarRecorder::ApplyInterpolatedTransformData(int prevIndex, int nextIndex, float t) {
    // Outside 0 to 1 the blend would carry the car beyond the two recorded poses.
    const float share = std::clamp(t, 0.0f, 1.0f);
    const PlayerTransform& from = recorded->transforms[static_cast<size_t>(prevIndex)];
    const PlayerTransform& to = recorded->transforms[static_cast<size_t>(nextIndex)];
    PlayerTransform between{.time = from.time + (to.time - from.time) * share,
                            .position = glm::mix(from.position, to.position, share),
                            .rotation = NormalisedLerp(from.rotation, to.rotation, share)};
    // Between two frames the physics steps carry the car on at the recorded speed instead of letting it fall.
    const PlayerRigidBody* motion = static_cast<size_t>(nextIndex) < recorded->rigids.size()
                                        ? &recorded->rigids[static_cast<size_t>(nextIndex)]
                                        : nullptr;
    ApplyTransformData(between, motion);
}
