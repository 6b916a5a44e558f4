/*
 * Sets up car sound in two parts that meet only through template names. One registers an engine
 * and a limiter template for each engine kind; the other builds a mixer object and a rig with an
 * emitter per table row, two checkers and the controller that is handed them all. The controller
 * receives the engine templates as names, not as objects, so both parts must go through the same
 * name helpers and the same list of kinds.
 */
#include "content/sounds/car_audio_rig.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/sounds/car_sounds.h"
#include "content/sounds/weather_sounds.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/audio/audio_checker.h"
#include "game/level/audio/bus.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/audio/reverb_zone_keeper.h"
#include "packages/soundevents/sound_emitter.h"

namespace content {

namespace {

using Id = SoundEmitterId;

std::string EngineTemplate(std::string_view kind) { return "audio/engine/" + std::string(kind); }
std::string LimiterTemplate(std::string_view kind) { return "audio/limiter/" + std::string(kind); }

soundevents::SoundEmitter& Emitter(engine::Object& object, std::string_view event, bool playOnEnable) {
    return object.Add<soundevents::SoundEmitter>([&](soundevents::SoundEmitter& emitter) {
        emitter.event = event;
        emitter.playOnEnable = playOnEnable;
    });
}

}  // namespace

void RegisterEngineEmitterTemplates() {
    // The builders capture the kind by copy, so they do not depend on this loop's reference when a
    // template is built later.
    for (const std::string& kind : EngineKinds()) {
        // Engines and limiters start by themselves; the controller only sets their volume and parameters.
        engine::Resources::RegisterTemplate(EngineTemplate(kind), [kind](engine::Object& root) {
            root.name = "engine " + kind;
            Emitter(root, EnginePath(kind), true);
        });
        engine::Resources::RegisterTemplate(LimiterTemplate(kind), [kind](engine::Object& root) {
            root.name = "limiter " + kind;
            Emitter(root, LimiterPath(kind), true);
        });
    }
}

// Each call makes a new mixer and a new rig. Emitters and checkers are made before the controller
// because its setup takes them.
void BuildCarAudio() {
    engine::Object& mixer = engine::NewObject("mixer");
    Bus& bus = mixer.Add<Bus>();
    // The bus has to exist by now, as the keeper is pointed at it during its own setup.
    mixer.Add<reverbZone>([&](reverbZone& keeper) { keeper.bus = bus; });

    engine::Object& root = engine::NewObject("car audio");
    // Which emitter plays which event, and whether it starts by itself.
    const std::pair<Id, std::pair<std::string_view, bool>> sounds[] = {
        {Id::Transmission, {SoundPaths::kTransmission, true}},
        {Id::Turbo, {SoundPaths::kTurbo, false}},
        {Id::Skid, {SoundPaths::kSkid, false}},
        {Id::Dirt, {SoundPaths::kDirt, false}},
        {Id::Water, {SoundPaths::kWater, false}},
        {Id::Mud, {SoundPaths::kMud, false}},
        {Id::TireSpeed, {SoundPaths::kTireSpeed, false}},
        {Id::Blow, {SoundPaths::kBlow, false}},
        {Id::TurboFlutter, {SoundPaths::kTurboFlutter, false}},
        {Id::Crash, {SoundPaths::kCrash, false}},
        {Id::CrashFast, {SoundPaths::kCrashFast, false}},
        {Id::CrashSlow, {SoundPaths::kCrashSlow, false}},
        {Id::CrashSuspension, {SoundPaths::kCrashSuspension, false}},
        {Id::CrashSmash, {SoundPaths::kCrashSmash, false}},
        {Id::Suspension, {SoundPaths::kSuspension, false}},
        {Id::SuspensionTire, {SoundPaths::kSuspensionTire, false}},
        {Id::Gnome, {SoundPaths::kGnome, false}},
        {Id::Thunder, {WeatherSoundPaths::kThunder, false}},
        {Id::BotExplode, {SoundPaths::kBotExplode, false}},
        {Id::Photo, {SoundPaths::kPhoto, false}},
        {Id::CoDriver, {SoundPaths::kCoDriver, false}},
        {Id::Siren, {SoundPaths::kSiren, false}},
        {Id::TankShoot, {SoundPaths::kTankShoot, false}},
        {Id::MenuClick, {SoundPaths::kClick, false}},
    };
    std::vector<SoundEmitterEntry> entries;
    for (const auto& [id, sound] : sounds) {
        // Each emitter gets a child object of its own, named after its id. A further sound
        // therefore needs only a row in the table, with an id not used there yet.
        engine::Object& holder = engine::NewObject(std::string(NameOf(id)), &root);
        entries.push_back({id, Emitter(holder, sound.first, sound.second)});
    }
    // The finish and breaking glass in the world play whole each time, through checkers of their own.
    auto checker = [&](const char* name, std::string_view event) -> AudioChecker& {
        // A checker is given the path of its event and no emitter, so these two sounds stay out of
        // the entries and reach the controller through fields of their own.
        return engine::NewObject(name, &root).Add<AudioChecker>([&](AudioChecker& made) {
            made.soundEventPath = std::string(event);
        });
    };
    AudioChecker& finish = checker("finish", SoundPaths::kFinish);
    AudioChecker& glass = checker("glass", SoundPaths::kGlass);
    root.Add<carAudioController>([&](carAudioController& controller) {
        controller.emitters = entries;
        controller.finishSoundAudioChecker = finish;
        controller.glassSoundAudioChecker = glass;
        // Sets are appended in the order of EngineKinds(), so a position in this list follows that
        // order, and reordering the kinds moves the sets with them.
        for (const std::string& kind : EngineKinds())
            controller.engineAudioSets.push_back({EngineTemplate(kind), LimiterTemplate(kind)});
    });
}

}  // namespace content
