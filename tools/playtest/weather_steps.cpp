/*
 * Registers script steps that set the weather, move the car and mute it, with report fields for
 * weather, lightning, sound and minimap. StartListening opens the loopback output, and from then
 * on the frame hook renders a frame's worth of audio per call into the buffers that Ears() holds.
 * A hush starts a second recording beside the running one, and WeatherReport turns both into
 * loudness. Until StartListening succeeds the hook does nothing and `sound.rms` is absent.
 */
#include "playtest/weather_steps.h"

#include <cmath>
#include <deque>
#include <vector>

#include "content/sounds/car_sounds.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/hud/minimap/mini_map_controller.h"
#include "game/level/audio/bus.h"
#include "game/level/gameplay_manager.h"
#include "game/world/weather/clouds.h"
#include "game/world/weather/lightning_shower.h"
#include "game/world/weather/rain_particles.h"
#include "packages/soundevents/sound_events.h"
#include "playtest/script.h"

namespace playtest {

namespace {

using engine::Vec3;

constexpr double kHeardSeconds = 0.5;  ///< the stretch of sound `sound.rms` measures
constexpr float kGroundProbe = 20;     ///< metres above and below a place searched for the ground

// `heard` slides along, dropping its oldest samples, while `tail` fills once and stops. One
// therefore gives the latest sound, the other the first half second after a hush.
struct Listening {
    bool on = false;
    int fps = 60;
    std::deque<float> heard;  ///< mono samples of the last `kHeardSeconds`
    std::vector<float> tail;  ///< mono samples since the car was hushed, while it is
    bool hushed = false;
};
// The steps, the frame hook and the report share this one instance, created on first use.
Listening& Ears() {
    static Listening ears;
    return ears;
}

StepResult Weather(Runner&, const Json& value) {
    clouds* weather = clouds::instance.Get();
    if (!weather || !weather->wetnessSlider) return "this scene has no weather slider";
    weather->wetnessSlider->SetValue(value.get<float>());
    return {};
}

/// `{"hush": true}` silences the car's sounds at once, so that what is heard next is the room ringing on;
/// `{"hush": false}` gives them back.
StepResult Hush(Runner&, const Json& value) {
    engine::AudioBus* car = soundevents::SoundEvents::Bus(content::kCarBus);
    if (!car) return "there is no car bus";
    Ears().hushed = value.get<bool>();
    // Emptied on every call, so a repeated hush measures from its own start and not from an
    // earlier one.
    Ears().tail.clear();
    car->muted = Ears().hushed;
    return {};
}

// Root mean square: samples 0.5 and -0.5 give sqrt(0.5 / 2) = 0.5. No samples give 0 instead of a
// division by zero.
double Rms(const auto& samples) {
    double sum = 0;
    for (float sample : samples) sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

StepResult Approach(Runner&, const Json& value) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return "there is no car to move";
    std::string name = value.value("object", "");
    engine::Object* mark = engine::FindByName(name);
    if (!mark) return "there is no object named '" + name + "'";
    // The height is dropped so that a tilted mark still gives a level direction and `back` is
    // measured horizontally. A mark at z 100 facing +z, with the default `back` of 20, puts the
    // car at z 80 looking towards it.
    Vec3 along = engine::Normalised(Vec3(mark->Forward().x, 0, mark->Forward().z));
    Vec3 at = mark->Position() - along * value.value("back", 20.0f);
    // The ray starts 20 m above the place and runs 40 m down, so it also finds ground up to 20 m
    // below. Without a hit the car keeps the mark's height and `up` is not applied.
    engine::RaycastHit ground;
    if (engine::Physics::Raycast(at + Vec3(0, kGroundProbe, 0), Vec3(0, -1, 0), ground, kGroundProbe * 2))
        at.y = ground.point.y + value.value("up", 0.6f);
    car->SetPose(at, engine::LookRotation(along));
    // Setting the pose leaves the body's motion to be cleared separately, so that the car doesn't
    // arrive with its old speed and spin.
    if (engine::RigidBody* body = car->Get<engine::RigidBody>()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    return {};
}

void HearFrame() {
    Listening& ears = Ears();
    if (!ears.on) return;
    int rate = engine::Audio::SampleRate();
    // Left and right samples alternate: at 48000 Hz and 60 frames a second this is 800 pairs, or
    // 1600 floats. `fps` must be above zero, and must match the game's frame rate for the sound to
    // keep pace with the game.
    std::vector<float> stereo(static_cast<size_t>(rate / ears.fps) * 2);
    engine::Audio::Render(stereo);
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        float mono = 0.5f * (stereo[i] + stereo[i + 1]);
        ears.heard.push_back(mono);
        if (ears.hushed && ears.tail.size() < static_cast<size_t>(kHeardSeconds * rate)) ears.tail.push_back(mono);
    }
    auto keep = static_cast<size_t>(kHeardSeconds * rate);
    while (ears.heard.size() > keep) ears.heard.pop_front();
}

/// The minimap as drawn: the picture's offset, the arrow's angle, and the world point the arrow stands over, worked
/// back from the picture's offset through the scene's preset (so that a script can hold it against the car).
void MinimapReport(Json& report) {
    engine::Object* view = engine::FindByName("MinimapView");
    miniMapController* controller = view ? view->Get<miniMapController>() : nullptr;
    if (!controller || !controller->minimap || !controller->arrow) return;
    engine::Vec2 offset = controller->minimap->Get<engine::RectTransform>()->anchoredPosition;
    // Ratio of the two map scales, which turns a shift of the picture back into world distance.
    // With scales 1 and 2, k is 0.5, so an offset 20 beyond the preset's lies 40 from `mapOffset`.
    // The picture's y stands for the world's z.
    float k = controller->scaleValMinimap / controller->scaleValMap;
    Vec3 under = controller->mapOffset + Vec3((offset.x - controller->mapOffsetMinimap.x) / k, 0,
                                              (offset.y - controller->mapOffsetMinimap.y) / k);
    report["minimap"] = {{"picture", {offset.x, offset.y}},
                         {"arrow", controller->arrow->LocalEulerAngles().z},
                         {"underArrow", {under.x, under.z}}};
}

void WeatherReport(Json& report) {
    if (clouds* weather = clouds::instance.Get()) {
        rainParticles* rain = weather->rainParticle.Get();
        report["weather"] = {{"wet", clouds::_wet},
                             {"carWet", clouds::GetCarWet()},
                             {"inTunnel", clouds::GetInTunnel()},
                             {"clouds", weather->cloudsCount},
                             {"rain", rain ? rain->Count() : 0},
                             {"rainCap", rain ? rain->maxParticles : 0}};
    }
    if (engine::Object* bolt = engine::FindByName("lightning"))
        if (lightningShower* shower = bolt->Get<lightningShower>()) {
            Vec3 at = bolt->Position();
            report["lightning"] = {
                {"flashing", shower->Flashing()}, {"position", {at.x, at.y, at.z}}, {"wait", shower->waitVal}};
        }
    Json sound;
    if (Bus* mixer = Bus::instance.Get()) sound["reverbDb"] = mixer->reverbVolume;
    // `rms` waits for a first rendered frame, while `tailRms` appears as soon as the car is hushed
    // and reads 0 until samples arrive.
    if (Ears().on && !Ears().heard.empty()) sound["rms"] = Rms(Ears().heard);
    if (Ears().hushed) sound["tailRms"] = Rms(Ears().tail);
    if (!sound.empty()) report["sound"] = sound;
}

}  // namespace

bool StartListening(int fps) {
    // On failure `on` stays unset, so HearFrame keeps returning early and never renders.
    if (!engine::Audio::Open({.output = engine::Audio::Output::Loopback})) return false;
    Ears().on = true;
    Ears().fps = fps;
    return true;
}

void AddWeatherSteps() {
    Runner::AddStep("weather", Takes::Number, Weather);
    Runner::AddStep("approach", Takes::Object, Approach);
    Runner::AddStep("hush", Takes::Flag, Hush);
    Runner::AddFrameHook(HearFrame);
    Runner::AddField(WeatherReport);
    Runner::AddField(MinimapReport);
}

}  // namespace playtest
