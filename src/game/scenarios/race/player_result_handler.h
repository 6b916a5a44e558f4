#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

/// The end of a race: a win shows the victory panel and completes the level; a loss shows the defeat panel for a
/// while and then restarts the level in place. From a result until the level restarts no other result is given,
/// so a player who takes the lead while the defeat is on the screen has still lost.
class PlayerResultHandler : public engine::Component {
public:
    static constexpr float kDefeatDisplay = 2;  ///< s of game time the defeat is shown before the restart

    void PlayerWin(std::function<void()> onComplete = {});
    void PlayerLose(std::function<void()> onComplete = {}, bool showSliders = true);
    /// A result has been given and the level not restarted since: the level is won, or its defeat is on display.
    static bool ResultGiven();

private:
    engine::Routine RestartAfterDefeat(std::function<void()> onComplete, bool showSliders);
};
