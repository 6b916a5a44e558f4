#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/scenes/scene_ids.h"

namespace framework {

/// The back key (Escape, a phone's back arrow) leaves for another scene while this is switched on: `sceneName`
/// when it is set, else `target_scene`.
class SwitchBackToScene : public engine::Component {
public:
    std::string sceneName;
    Scenes target_scene = Scenes::None;

private:
    void OnCreate() override;
    void OnEnable() override;
    void KeyPressed(const std::string& key);
};

}  // namespace framework
