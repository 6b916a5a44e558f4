/*
 * Turns the state of the level's car into sound. Emitters are reached by id through bindings built
 * at creation; the looping ones run from the start at volume 0, and their levels decide what is
 * heard. Each frame finds the car if none is held, samples its rpm, load, speed and wheels, lets
 * the suspension, detector and surface steps work on that sample, and writes the resulting levels
 * and parameters last. One-shots such as crashes come from outside calls and use the last sampled
 * speed.
 */
#include "game/level/audio/car_audio_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/parts/engine_joint.h"
#include "game/damage/visuals/siren_flares.h"
#include "game/level/audio/audio_checker.h"
#include "game/level/config.h"
#include "game/level/effects/nitro_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/special/flying/flying_car.h"
#include "game/world/water/river_flow.h"
#include "packages/drive/car_controller.h"

using Id = SoundEmitterId;

// The ids are the numbers 0 to 24 cast to the enum. An emitter id beyond 24 would be left out of
// the muting at the start and the stopping at the end.
const std::array<SoundEmitterId, 25> carAudioController::ManagedEmitterIds = [] {
    std::array<SoundEmitterId, 25> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<SoundEmitterId>(i);
    return ids;
}();
const std::array<SoundEmitterId, 6> carAudioController::LoopingEmitterIds = {Id::Dirt,  Id::Skid,      Id::Water,
                                                                             Id::Turbo, Id::TireSpeed, Id::Mud};

namespace {
constexpr float kSuspensionVolume = 0.5f;
constexpr float kAboveIdleRpm = 1;  ///< rpm over the minimum from which the engine pitch uses the driving multiplier
constexpr int kTurboAspiration = 1, kTwinTurboAspiration = 3;

/// How fast the car moves whichever way it points: a car sliding sideways into a wall hits it at this speed.
float BodySpeedKmh(const drive::CarController& car) {
    return glm::length(car.Body().Velocity()) * engine::kKmhPerMetrePerSecond;
}
}  // namespace

void carAudioController::OnCreate() {
    previousLoads_.fill(0);
    previousLoadsTire_.fill(0);
    ConfigureDetectors();
    RebuildEmitterLookups();
}

// Volumes go to 0 before the loops start, so none is heard until a frame has worked out its level.
void carAudioController::OnStart() {
    for (Id id : ManagedEmitterIds) SetEmitterVolume(id, 0);
    for (Id id : LoopingEmitterIds) StartEmitter(id);
}

void carAudioController::OnDestroy() {
    for (Id id : ManagedEmitterIds) StopEmitter(id, true);
}

// The thresholds are copied into the detectors, so a later change to these fields has no effect
// until this runs again.
void carAudioController::ConfigureDetectors() {
    backfireDetector_.threshold = rpmThreshold;
    backfireDetector_.interval = checkInterval;
    backfireDetector_.minSpeed = 0;
    turboFlutterDetector_.threshold = rpmThresholdFlotter;
    turboFlutterDetector_.interval = checkIntervalFlotter;
    turboFlutterDetector_.minSpeed = TurboFlutterMinSpeed;
}

// Entries without an emitter are passed over, and of two entries with the same id the later wins
// in both maps. The bindings are made anew here, whereas BindEmitter keeps an existing one.
void carAudioController::RebuildEmitterLookups() {
    eventBindings_.clear();
    emitterLookup_.clear();
    for (const SoundEmitterEntry& entry : emitters) {
        if (!entry.emitter) continue;
        emitterLookup_[entry.id] = entry;
        SoundEventBinding binding;
        binding.Bind(entry.emitter);
        eventBindings_[entry.id] = binding;
    }
}

// Null for an id without an emitter; the helpers below then do nothing, so a car may lack any of
// its sounds.
SoundEventBinding* carAudioController::Binding(Id id) {
    auto found = eventBindings_.find(id);
    return found == eventBindings_.end() ? nullptr : &found->second;
}

const SoundEventBinding* carAudioController::GetBinding(Id id) const {
    auto found = eventBindings_.find(id);
    return found == eventBindings_.end() ? nullptr : &found->second;
}

void carAudioController::PlayEmitter(Id id, float volume) {
    SoundEventBinding* binding = Binding(id);
    // Every one-shot shows in the log with what played it, so that a silent one is found by its missing binding.
    engine::Log::Info("{}  {}", NameOf(id), binding ? "SoundEventBinding" : "no binding");
    if (binding) binding->Play(volume);
}

void carAudioController::StartEmitter(Id id) {
    if (SoundEventBinding* binding = Binding(id)) binding->Start();
}

void carAudioController::StopEmitter(Id id, bool allowFadeout) {
    if (SoundEventBinding* binding = Binding(id)) binding->Stop(allowFadeout);
}

bool carAudioController::IsEmitterPlaying(Id id) const {
    const SoundEventBinding* binding = GetBinding(id);
    return binding && binding->IsPlaying();
}

void carAudioController::SetEmitterVolume(Id id, float volume) {
    if (SoundEventBinding* binding = Binding(id)) binding->SetVolume(volume);
}

void carAudioController::SetEmitterParameter(Id id, std::string_view parameterName, float value) {
    if (SoundEventBinding* binding = Binding(id)) binding->SetParameter(parameterName, value);
}

soundevents::SoundEmitter* carAudioController::GetEmitter(Id id) const {
    auto found = emitterLookup_.find(id);
    return found == emitterLookup_.end() ? nullptr : found->second.emitter.Get();
}

// Keeps the list, the lookup and the binding in step. The list entry is overwritten where there is
// one, so a later RebuildEmitterLookups finds the new emitter and not the old.
void carAudioController::BindEmitter(Id id, engine::Ref<soundevents::SoundEmitter> emitter) {
    auto entry =
        std::find_if(emitters.begin(), emitters.end(), [id](const SoundEmitterEntry& e) { return e.id == id; });
    if (entry != emitters.end())
        entry->emitter = emitter;
    else
        emitters.push_back({id, emitter});
    emitterLookup_[id] = {id, emitter};
    eventBindings_[id].Bind(emitter);  // remembered volume and parameters carry over to the new instance
}

// An empty path or a null parent leaves the present emitter as it is. Otherwise the old emitter's
// whole object is destroyed, so it must not be the object passed as the parent.
void carAudioController::ReplaceEmitter(Id id, std::string_view templatePath, engine::Object* parent) {
    if (templatePath.empty() || !parent) return;
    StopEmitter(id, false);
    if (soundevents::SoundEmitter* old = GetEmitter(id)) engine::Destroy(old->Owner());
    engine::Object* made = engine::Instantiate(templatePath, parent);
    if (!made) return;
    made->SetLocalPosition(engine::Vec3(0));
    made->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    BindEmitter(id, made->Get<soundevents::SoundEmitter>());
}

void carAudioController::PlayCoDriver(int id) {
    SetEmitterVolume(Id::CoDriver, 1);
    // The id is set before the start, so that the event begins with it.
    SetEmitterParameter(Id::CoDriver, ParameterCoDriverId, static_cast<float>(id));
    StartEmitter(Id::CoDriver);
}

// Gives the car the engine and limiter sounds its record asks for. They are made under the turbo
// emitter's object, so without that emitter, a record or any sets the present sounds stay.
void carAudioController::ReloadEngineSound(const CarData* carData) {
    soundevents::SoundEmitter* turbo = GetEmitter(Id::Turbo);
    if (!carData || !turbo || engineAudioSets.empty()) return;
    int last = static_cast<int>(engineAudioSets.size()) - 1;
    // An engine number outside the list takes the nearest set: with three sets, 7 gives the last
    // and -1 the first.
    const EngineAudioEmitterSet& set = engineAudioSets[static_cast<size_t>(std::clamp(carData->engineN, 0, last))];
    if (set.engineEmitterPrefab.empty()) return;
    // Makes the next frame that has a car mute the new pair once before levels are written.
    engineAudioInitialized_ = false;
    useBackfire_ = carData->useBackfire;
    electric_ = carData->electric;
    useTurbo_ = carData->aspirationType == kTurboAspiration || carData->aspirationType == kTwinTurboAspiration;
    ReplaceEmitter(Id::Engine, set.engineEmitterPrefab, &turbo->Owner());
    ReplaceEmitter(Id::Limiter, set.limiterEmitterPrefab, &turbo->Owner());
    SetEmitterVolume(Id::Engine, 0);
    SetEmitterVolume(Id::Limiter, 0);
}

// Both bounds are strict, so a speed exactly on either one gives the middle crash.
SoundEmitterId carAudioController::CrashFor(float collisionSpeed) {
    if (collisionSpeed > FastCrashKmh) return Id::CrashFast;
    if (collisionSpeed < SlowCrashKmh) return Id::CrashSlow;
    return Id::Crash;
}

void carAudioController::PlayCrash() {
    // The impact has already slowed the car by the time it is heard: the speed it had at the last frame counts too.
    drive::CarController* car = car_.Get();
    // If the last frame sampled 80 km/h and the body now moves at 35, the crash is judged at 80.
    // Without a car only the sampled speed is left.
    float vehicleSpeed = car ? std::max(BodySpeedKmh(*car), currentSpeed_) : currentSpeed_;
    PlayEmitter(CrashFor(crashAudioModule_.CalculateCollisionSpeed(vehicleSpeed, noAdditionSpeedOnCrash)), 1);
}

void carAudioController::PlayCrashSuspension() {
    engine::Log::Info("Play crash");
    PlayEmitter(Id::CrashSuspension, 1);
}

void carAudioController::PlayFinishSound() {
    if (AudioChecker* checker = finishSoundAudioChecker.Get()) checker->Play();
}

void carAudioController::PlayGlassSound() {
    if (AudioChecker* checker = glassSoundAudioChecker.Get()) checker->Play();
}

std::string carAudioController::PhotoEventReference() const {
    soundevents::SoundEmitter* photo = GetEmitter(Id::Photo);
    return photo ? photo->event : std::string();
}

// A made-up engine speed for flight, swinging on a sine between the idle rpm and idle plus
// amplitude. More throttle, in either direction, blends frequency and amplitude towards their
// throttle values. With idle 3000 and amplitude 1000 it runs from 3000 to 4000, with 3500 at the
// middle of the swing. A maxRpm of 0 or less means no cap.
float carAudioController::FlyingEngineRpm(float throttle, double seconds, float maxRpm) const {
    float t = std::min(std::abs(throttle), 1.0f);
    float hertz = flyingEngineRpmFrequency + (flyingEngineRpmThrottleFrequency - flyingEngineRpmFrequency) * t;
    float amplitude = flyingEngineRpmAmplitude + (flyingEngineRpmThrottleAmplitude - flyingEngineRpmAmplitude) * t;
    // The phase is taken in double: a float of game seconds loses the swing's smoothness after hours.
    double phase = std::sin(2 * std::numbers::pi * static_cast<double>(hertz) * seconds);
    float rpm = flyingEngineIdleRpm + amplitude * static_cast<float>(0.5 * phase + 0.5);
    return maxRpm > 0 ? std::min(rpm, maxRpm) : rpm;
}

void carAudioController::PlayBackfire() {
    if (!useBackfire_) return;
    SetEmitterVolume(Id::Blow, 1);
    StartEmitter(Id::Blow);
    if (nitroHolder* flames = nitroHolder::instance.Get()) flames->playParticle();
}

// The siren comes before the car check, so it is muted even while there is no car.
// UpdateVehicleState must precede the steps after it, which read its sample, and the continuous
// volumes come last because they send out the levels the others have set.
void carAudioController::OnFrame() {
    if (menu) return;
    UpdateSirenVolume();
    if (!TryInitializeCarReferences()) return;
    FollowCar();
    if (!engineAudioInitialized_) {
        SetEmitterVolume(Id::Engine, 0);
        SetEmitterVolume(Id::Limiter, 0);
        engineAudioInitialized_ = true;
    }
    UpdateVehicleState();
    UpdateSuspensionAudio();
    UpdateReactiveEngineAudio();
    UpdateSurfaceAudio();
    UpdateEngineAudio();
    UpdateContinuousEventVolumes();
}

void carAudioController::AttachSiren(sirenFlares* sirenSource) { siren_ = sirenSource; }

// Switching the siren off only mutes it. The event is not stopped, and is started again only if it
// is no longer playing when the siren comes back on.
void carAudioController::UpdateSirenVolume() {
    sirenFlares* siren = siren_.Get();
    if (!siren || !siren->isPlay) {
        SetEmitterVolume(Id::Siren, 0);
        return;
    }
    if (!IsEmitterPlaying(Id::Siren)) StartEmitter(Id::Siren);
    SetEmitterVolume(Id::Siren, 1);
}

// True only if a car was already held. The frame that finds the car does the set-up and still
// returns false, so its sounds are first driven on the next frame.
bool carAudioController::TryInitializeCarReferences() {
    if (car_) return true;
    gameplayManager* level = gameplayManager::instance.Get();
    drive::CarController* car = level ? level->car.Get() : nullptr;
    if (!car) return false;
    car_ = car;
    flyingCar_ = car->Owner().Get<FlyingCar>();
    AttachSiren(car->Owner().GetInChildren<sirenFlares>(true));
    maxRpm_ = car->settings.engine.maxRpm;
    minRpm_ = car->settings.engine.idleRpm;
    std::shared_ptr<CarData> record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(config::curcar));
    // Without a record the multipliers and the limiter choice keep their former values, and
    // ReloadEngineSound changes nothing.
    if (record) {
        pitchMultiplier_ = record->pitchEngineSoundMultiplyer;
        pitchMultiplierMinRpm_ = record->pitchMinRPMEngineSoundMultiplyer;
        useLimiterSound_ = record->useLmiterSound;
    }
    // Every new car brings its own engine: the level driver has no sound of its own to reload it with.
    ReloadEngineSound(record.get());
    // What the detectors gathered from an earlier car must not count for this one.
    backfireDetector_.Reset();
    turboFlutterDetector_.Reset();
    SetEmitterVolume(Id::Engine, 0);
    SetEmitterVolume(Id::Limiter, 0);
    return false;
}

void carAudioController::FollowCar() {
    engine::Transform& car = car_->Place();
    Place().SetPosition(car.Position());
    Place().SetRotation(car.Rotation());
}

void carAudioController::UpdateVehicleState() {
    currentRpm_ = car_->Rpm();
    currentThrottle_ = car_->EngineLoad();
    // PlayCrash also reads this between frames, as the speed before the impact.
    currentSpeed_ = BodySpeedKmh(*car_);
    wheels_ = SampleWheels(*car_);
}

// The same wheels are checked twice, each time with a separate load history and threshold, so one
// jolt can set off both the tyre and the suspension sound.
void carAudioController::UpdateSuspensionAudio() {
    suspensionAudioModule_.UpdateLoads(wheels_, previousLoadsTire_, soundThresholdTire,
                                       [this](float volume) { PlaySuspension(Id::SuspensionTire, volume); });
    suspensionAudioModule_.UpdateLoads(wheels_, previousLoads_, soundThreshold,
                                       [this](float volume) { PlaySuspension(Id::Suspension, volume); });
}

// Silent in mud and above the speed limit. The emitter's volume is fixed, and the strength of the
// jolt goes in as a parameter; an event still playing takes the new values without being
// restarted.
void carAudioController::PlaySuspension(Id id, float volume) {
    if (inMud || currentSpeed_ > limitSuspensionSoundType) return;
    SetEmitterVolume(id, kSuspensionVolume);
    SetEmitterParameter(id, ParameterSuspensionVolume, volume);
    SetEmitterParameter(id, ParameterSpeedKph, currentSpeed_);
    if (!IsEmitterPlaying(id)) StartEmitter(id);
}

void carAudioController::UpdateReactiveEngineAudio() {
    float frame = engine::Time::Delta();
    // Update stands first in the condition so that the detector sees every frame that gets here,
    // even when the car has no turbo or the last flutter is still playing.
    if (turboFlutterDetector_.Update(currentRpm_, currentSpeed_, frame) && useTurbo_ &&
        !IsEmitterPlaying(Id::TurboFlutter))
        PlayEmitter(Id::TurboFlutter, 1);
    if (backfireDetector_.Update(currentRpm_, currentSpeed_, frame)) PlayBackfire();
}

void carAudioController::UpdateSurfaceAudio() {
    // A scene without water leaves the car dry.
    riverFlow* water = riverFlow::instance.Get();
    bool inWater = water && water->inWater;
    // The snapshot is this frame's reading; the four surface levels persist between frames and are
    // brought up to date from it using the frame time.
    SurfaceAudioSnapshot snapshot = surfaceAudioModule_.Evaluate(wheels_, inWater, inMud, currentSpeed_);
    surfaceAudioModule_.UpdateLevels(surfaceWater_, surfaceMud_, surfaceDirt_, surfaceSkid_, dampMove,
                                     engine::Time::Delta(), snapshot);
    // A dead engine drives no wheel, so none of them screeches.
    if (engineJoint* block = engineJoint::instance.Get(); block && block->engineKilled) surfaceSkid_ = 0;
}

// Besides answering, it sets the tyre level, which is why UpdateEngineAudio calls it and drops the
// result. One wheel that is present, enabled and on the ground is enough for the full level.
bool carAudioController::HasGroundedWheel() {
    bool grounded = std::any_of(wheels_.begin(), wheels_.end(),
                                [](const WheelAudioSample& w) { return w.present && w.enabled && w.grounded; });
    tireLevel_ = grounded ? 1.0f : 0.0f;
    return grounded;
}

// Needs a car, so it may run only after TryInitializeCarReferences has returned true. The car's
// own choice, useLimiterSound_, is applied later, when the volume is written.
float carAudioController::GetLimiterValue() const {
    return useLimiter && car_->Grounded() && currentRpm_ >= maxRpm_ ? 1.0f : 0.0f;
}

bool carAudioController::Flying() const {
    const FlyingCar* flight = flyingCar_.Get();
    return flight && flight->IsFlying();
}

void carAudioController::UpdateEngineAudio() {
    // With an idle of 800 rpm, 801 still takes the idle multiplier and anything above it the
    // driving one.
    float multiplier = currentRpm_ > minRpm_ + kAboveIdleRpm ? pitchMultiplier_ : pitchMultiplierMinRpm_;
    // Only the engine's pitch follows the flight rpm; the turbo and the limiter keep to the real
    // one.
    float soundRpm = Flying() ? FlyingEngineRpm(car_->input.throttle, engine::Time::Now(), maxRpm_) : currentRpm_;
    SetEmitterParameter(Id::Engine, ParameterRpm, soundRpm * multiplier);
    SetEmitterParameter(Id::Engine, ParameterThrottle, currentThrottle_);
    SetEmitterParameter(Id::Transmission, ParameterSpeedKph, currentSpeed_);
    bool running = car_->EngineRunning();
    // An electric car's transmission gets full throttle whether or not the engine runs; in other
    // cars it follows the engine load and falls to 0 when the engine is off.
    SetEmitterParameter(Id::Transmission, ParameterThrottle, electric_ ? 1 : running ? currentThrottle_ : 0);
    // The turbo loop runs in every car, so one without a turbo is held at 0 rpm instead of being
    // stopped.
    SetEmitterParameter(Id::Turbo, ParameterRpm, useTurbo_ ? currentRpm_ : 0);
    HasGroundedWheel();
    limiterLevel_ = GetLimiterValue();
    SetEmitterVolume(Id::Engine, running ? 1.0f : 0.0f);
}

void carAudioController::UpdateContinuousEventVolumes() {
    SetEmitterVolume(Id::Mud, surfaceMud_ * MudVolumeMultiplier);
    // The mud event gets ten times the speed: at 30 km/h it is sent 300, while the tyre event
    // below gets 30.
    SetEmitterParameter(Id::Mud, ParameterSpeedKph, currentSpeed_ * 10);
    SetEmitterVolume(Id::Dirt, surfaceDirt_);
    SetEmitterVolume(Id::Skid, surfaceSkid_);
    SetEmitterVolume(Id::Water, surfaceWater_ * WaterVolumeMultiplier);
    SetEmitterVolume(Id::Limiter, useLimiterSound_ ? limiterLevel_ : 0);
    SetEmitterVolume(Id::TireSpeed, tireLevel_);
    SetEmitterParameter(Id::TireSpeed, ParameterSpeedKph, currentSpeed_);
}
