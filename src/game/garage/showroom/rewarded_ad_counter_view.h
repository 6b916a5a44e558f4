#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

/// The note under a locked car's unlock button: the ads watched of those needed, and while the car's ad cools down a
/// blocker over the button counting the whole seconds left, on the real clock (the showroom pauses the game).
class RewardedAdCounterView : public engine::Component {
public:
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Object> blocker;
    engine::Ref<engine::Text> blockerText;

    /// Countdown stopped, texts cleared.
    void SetUnlocked();
    void SetCounter(const std::string& text);
    /// Counts down to the cooldown deadline of that car as the save holds it.
    void StartCountdown(int carId);
    void StopCountdown();
    bool CountingDown() const { return countdownCar_ >= 0; }

private:
    void OnFrame() override;

    int countdownCar_ = -1;
    int shownSeconds_ = -1;
};
