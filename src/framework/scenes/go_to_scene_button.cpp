/*
 * Turns a tap into a scene switch, running the optional game mode hook first if one is set.
 */
#include "framework/scenes/go_to_scene_button.h"

#include "framework/scenes/scene_loader.h"

namespace framework {

void GoToSceneButton::Click(const engine::PointerEvent&) {
    if (resetGameMode && SceneLoader::ads.resetGameMode) SceneLoader::ads.resetGameMode();
    SceneLoaderBase::SwitchToScene(safeTarget.empty() ? std::string(SceneName(target)) : safeTarget, -1);
}

}  // namespace framework
