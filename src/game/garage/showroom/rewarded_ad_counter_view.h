#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/shell/save/instant.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The note under a locked car's unlock button: the ads watched of those needed, and while the car's ad cools down a
/// blocker over the button counting the whole seconds left, on the real clock (the showroom pauses the game).
class RewardedAdCounterView : public engine::Component {
public:
    engine::Ref<engine::Text> _requierCounterText;  ///< watched / required ads
    engine::Ref<engine::Text> _countdownText;
    engine::Ref<engine::Image> _buttonBlocker;  ///< while enabled, no tap reaches the unlock button

    void SetRequierCounterText(const std::string& text);
    /// Blocks the button and counts down to `deadline` (a local moment); a countdown to the same deadline already
    /// running is left as it is.
    void StartCountdown(const Instant& deadline);
    /// Countdown stopped, blocker off, its text cleared.
    void ForceStopCountdown();
    /// The same, and the counter cleared: the car is the player's.
    void SetUnlock();
    bool CountingDown() const { return _countdownRoutine.Running(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine Countdown();
    void SetBlocked(bool blocked);
    void Finish();

    Instant _targetDeadline;
    engine::RoutineHandle _countdownRoutine{};
};
