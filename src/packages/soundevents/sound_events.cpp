/*
 * Keeps the descriptions, live instances and global parameters in one registry and advances the
 * instances from a frame system, which the first Register or Create adds. Create hands out
 * references while the registry keeps ownership, so an instance goes away only in Update, once it
 * is both released and stopped, or in Reset. Bus turns a path into a walk down the mixer's tree.
 */
#include "packages/soundevents/sound_events.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/sound_buffer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/loop.h"

namespace soundevents::SoundEvents {

namespace {

constexpr std::string_view kBusPrefix = "bus:/";
constexpr std::string_view kReverbBus = "bus:/Reverb";
constexpr const char* kSystemName = "sound events";

struct Registry {
    std::map<std::string, std::shared_ptr<EventDescription>, std::less<>> descriptions;
    // Held by pointer so that an instance keeps its address when the vector grows; references and
    // synth callbacks rely on that.
    std::vector<std::unique_ptr<EventInstance>> instances;
    std::map<std::string, float, std::less<>> globals;
    // Reset leaves this set, since the frame system stays added and a second one would advance
    // everything twice a frame.
    bool hooked = false;
};

Registry& R() {
    static Registry& registry = *new Registry;  // never freed: instances hold voices the mixer lists
    return registry;
}

void HookFrame() {
    Registry& registry = R();
    if (registry.hooked) return;
    registry.hooked = true;
    engine::Loop::AddSystem(engine::Loop::Phase::BeforeDraw, kSystemName,
                            [] { Update(engine::Time::UnscaledDelta()); });
}

}  // namespace

void Register(EventDescription description) {
    HookFrame();
    // Copied out first, because the assignment below moves the description away before the key is
    // looked up.
    std::string path = description.path;
    // Instances already made share the old description and keep it when a path is registered
    // again.
    R().descriptions[path] = std::make_shared<EventDescription>(std::move(description));
}

bool Exists(std::string_view path) { return R().descriptions.contains(path); }

engine::Ref<EventInstance> Create(std::string_view path) {
    auto found = R().descriptions.find(path);
    if (found == R().descriptions.end()) {
        engine::Log::Error("there is no sound event '{}'", path);
        return {};
    }
    HookFrame();
    EventDescription& description = *found->second;
    // The result is stored in the shared description, so later instances reuse it; a render that
    // gives nothing is tried again next time.
    if (!description.buffer && description.render) description.buffer = description.render();
    R().instances.push_back(std::make_unique<EventInstance>(found->second));
    return engine::Ref<EventInstance>(R().instances.back().get());
}

void PrepareAll() {
    for (auto& [path, description] : R().descriptions)
        if (!description->buffer && description->render) description->buffer = description->render();
}

void PlayOneShot(std::string_view path, engine::Vec3 position) {
    engine::Ref<EventInstance> instance = Create(path);
    if (!instance) return;
    instance->Set3D(position);
    instance->Start();
    // The instance is in its starting state by now, so the update keeps it until the sound ends.
    // One whose event has no sound is still stopped and goes at the next update.
    instance->Release();
}

engine::AudioBus* Bus(std::string_view path) {
    // Checked before the walk, which would otherwise make an ordinary child of the master with
    // this name.
    if (path == kReverbBus) return &engine::Audio::ReverbBus();
    if (!path.starts_with(kBusPrefix)) return nullptr;
    engine::AudioBus* bus = &engine::AudioBus::Master();
    std::string_view rest = path.substr(kBusPrefix.size());
    // For "bus:/SFX/Car" this steps to the child "SFX", then to its child "Car". Empty names from
    // doubled or trailing slashes are skipped, and "bus:/" alone stays at the master.
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        if (!name.empty()) bus = &bus->Child(name);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return bus;
}

void SetGlobalParameter(std::string_view name, float value) {
    auto found = R().globals.find(name);
    if (found != R().globals.end())
        found->second = value;
    else
        R().globals.emplace(std::string(name), value);
}

float GlobalParameter(std::string_view name, float fallback) {
    auto found = R().globals.find(name);
    return found == R().globals.end() ? fallback : found->second;
}

bool HasGlobalParameter(std::string_view name) { return R().globals.contains(name); }

void Update(float seconds) {
    auto& instances = R().instances;
    // Walked by index with the size read each round, so an instance added meanwhile would not
    // break the loop.
    for (size_t i = 0; i < instances.size(); ++i) instances[i]->Update(seconds);
    // Runs after the updates, so a released sound that ends in this frame is freed in it; stopped
    // ones not yet released stay and can be started again.
    std::erase_if(instances, [](const std::unique_ptr<EventInstance>& instance) {
        return instance->Released() && instance->State() == PlaybackState::Stopped;
    });
}

int InstanceCount() { return static_cast<int>(R().instances.size()); }

void Reset() {
    R().instances.clear();
    R().descriptions.clear();
    R().globals.clear();
}

}  // namespace soundevents::SoundEvents
