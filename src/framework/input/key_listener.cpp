#include "framework/input/key_listener.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

void KeyListener::OnCreate() {
    AgentObject<KeyListener>::OnCreate();
    if (Destroying()) return;
    if (!on_key_pressed) SetEnabled(false);  // no work a frame until somebody listens
}

void KeyListener::OnFrame() {
    if (SceneLoaderBase::IsLoadingLevel()) return;
    // A handler may list or unlist keys while it runs; this frame reports the keys as they were.
    std::vector<std::string> watched(keys_to_check.begin(), keys_to_check.end());
    for (const std::string& key : watched)
        if (engine::Input::KeyDown(key)) on_key_pressed.Invoke(key);
}

void KeyListener::Wake() {
    if (KeyListener* agent = Instance(); agent && on_key_pressed) agent->SetEnabled(true);
}

void KeyListener::SleepWhenUnheard() {
    if (KeyListener* agent = Instance(); agent && (!on_key_pressed || keys_to_check.empty())) agent->SetEnabled(false);
}

void KeyListener::AddKey(std::string_view key) {
    bool wasEmpty = keys_to_check.empty();
    if (std::find(keys_to_check.begin(), keys_to_check.end(), key) == keys_to_check.end())
        keys_to_check.emplace_back(key);
    if (wasEmpty) Wake();
}

void KeyListener::RemoveKey(std::string_view key) {
    keys_to_check.remove_if([&](const std::string& listed) { return listed == key; });
    SleepWhenUnheard();
}

bool KeyListener::Awake() {
    KeyListener* agent = Instance();
    return agent && agent->Enabled();
}

void KeyListener::Reset() {
    on_key_pressed.Clear();
    keys_to_check = {std::string(kBackKey)};
    SleepWhenUnheard();
}

}  // namespace framework
