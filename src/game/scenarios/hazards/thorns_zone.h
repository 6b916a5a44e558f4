#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

/// Thorns: once the player's car touches them, it is sent back to its start place after a short countdown. A respawn
/// or a car change calls the countdown off.
class ThornsZone : public engine::Component {
public:
    /// A zone's countdown ran out and the car was sent back; every zone's count starts again.
    static inline engine::Event<> OnCompleteTimer;

    float _timeToRestart = 3;  ///< s from the touch to the respawn

    /// Whether a countdown runs; shared by all thorn zones.
    static bool Counting() { return _startTimer; }
    float Timer() const { return _timer; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void StopCount();

    static inline bool _startTimer = false;
    float _timer = 0;
};
