#pragma once

#include <string>

#include "framework/input/pointer_click_handler.h"
#include "framework/scenes/scene_ids.h"

namespace framework {

/// A tap on it switches to a scene, with the settings' fade: `safeTarget` when it is set, else `target`.
class GoToSceneButton : public PointerClickBase {
public:
    std::string safeTarget;
    bool resetGameMode = false;  ///< the game mode that screen analytics report is reset first
    Scenes target = Scenes::None;

private:
    void Click(const engine::PointerEvent& event) override;
};

}  // namespace framework
