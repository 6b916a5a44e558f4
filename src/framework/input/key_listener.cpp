#include "framework/input/key_listener.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

void KeyListener::OnCreate() {
    AgentObject<KeyListener>::OnCreate();
    if (Destroying()) return;
    if (!pressed) SetEnabled(false);  // no work a frame until somebody listens
}

void KeyListener::OnFrame() {
    if (SceneLoaderBase::IsLoadingLevel()) return;
    // A handler may list or unlist keys while it runs; this frame reports the keys as they were.
    std::vector<std::string> watched(keys.begin(), keys.end());
    for (const std::string& key : watched)
        if (engine::Input::KeyDown(key)) pressed.Invoke(key);
}

void KeyListener::Wake() {
    if (KeyListener* agent = Instance(); agent && pressed) agent->SetEnabled(true);
}

void KeyListener::SleepWhenUnheard() {
    if (KeyListener* agent = Instance(); agent && (!pressed || keys.empty())) agent->SetEnabled(false);
}

void KeyListener::AddKey(std::string_view key) {
    bool wasEmpty = keys.empty();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
    if (wasEmpty) Wake();
}

void KeyListener::RemoveKey(std::string_view key) {
    keys.remove_if([&](const std::string& listed) { return listed == key; });
    SleepWhenUnheard();
}

bool KeyListener::Awake() {
    KeyListener* agent = Instance();
    return agent && agent->Enabled();
}

void KeyListener::Reset() {
    pressed.Clear();
    keys = {std::string(kBackKey)};
    SleepWhenUnheard();
}

}  // namespace framework
