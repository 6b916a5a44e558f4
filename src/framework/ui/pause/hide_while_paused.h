#pragma once

#include "engine/scene/component.h"

namespace framework {

/// Keeps the canvas on its object from drawing while the game is paused, so a screen of its own (a match's
/// counters, say) does not show through the pause menu.
class HideWhilePaused : public engine::Component {
private:
    void OnCreate() override;
    void OnPause(bool paused);
};

}  // namespace framework
