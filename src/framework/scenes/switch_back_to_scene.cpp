/*
 * Subscribes to key presses on creation, asks the listener for the back key when enabled, and
 * turns a press of it into a scene switch.
 */
#include "framework/scenes/switch_back_to_scene.h"

#include "framework/input/key_listener.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

void SwitchBackToScene::OnCreate() { Listen(KeyListener::OnKeyPressed, &SwitchBackToScene::KeyPressed); }

void SwitchBackToScene::OnEnable() { KeyListener::AddKey(KeyListener::kBackKey); }

void SwitchBackToScene::KeyPressed(const std::string& key) {
    // The event passes the key's name, so other keys are dropped here.
    if (key != KeyListener::kBackKey) return;
    SceneLoaderBase::SwitchToScene(sceneName.empty() ? std::string(SceneName(target_scene)) : sceneName, -1);
}

}  // namespace framework
