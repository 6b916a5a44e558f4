#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Transform;
}
namespace tween {
class Tween;
}
class ReverseMovementDetectorView;
class TimerPlaytime;

/// The wrong-way watcher of a straight-road level: after a grace period from the start, a car that heads back
/// towards the start shows the warning and runs a countdown, and a countdown that runs out puts the car back at the
/// start. Heading the right way again stops the countdown; the finish switches the watcher off.
class ReverseMovementDetector : public engine::Component {
public:
    static constexpr float kStillSpeed = 0.1f;     ///< m/s below which a frame changes nothing
    static constexpr float kHeadingSpeed = 0.15f;  ///< m/s below which the car does not count as heading back
    static constexpr float kPulseScale = 1.2f;     ///< the warning's swell
    static constexpr float kPulseSeconds = 1;      ///< s of one swell

    engine::Ref<engine::Transform> _start;           ///< marks the start the road leads away from
    engine::Ref<TimerPlaytime> _timerPlaytime;       ///< the countdown while heading back
    engine::Ref<TimerPlaytime> _timerInitCouldown;   ///< the grace period after each start
    engine::Ref<ReverseMovementDetectorView> _view;  ///< the HUD's warning, taken at the first frame
    engine::Ref<drive::CarController> _car;

    /// Back to the grace period: inactive, the grace timer started again, the warning hidden and the countdown
    /// stopped without counting as run out.
    void Reload();
    bool Active() const { return _active; }

    /// Whether a car at `position` moving at `velocity` heads back towards `start`.
    static bool HeadsBack(engine::Vec3 velocity, engine::Vec3 position, engine::Vec3 start);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void GraceUp() { _active = true; }
    void CountdownUp();
    void Finished() { _active = false; }
    void CarChanged(drive::CarController& car);

    bool _active = false;
    engine::Ref<tween::Tween> _pulse;
};
