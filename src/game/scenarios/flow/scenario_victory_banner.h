#pragma once

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// The banner of a won level, up while its finish sounds and the next level loads: switched on when the finish is
/// crossed, whatever won the level. A level that shows its own result first (a race's panels) finds it already up.
class ScenarioVictoryBanner : public engine::Component {
public:
    engine::Ref<engine::Object> _panels;   ///< the results' frame, over the HUD
    engine::Ref<engine::Object> _victory;  ///< the banner itself, under the frame

    void Show();

protected:
    void OnCreate() override;
};
