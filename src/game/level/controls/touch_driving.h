#pragma once

#include "engine/core/ref.h"
#include "engine/scene/single.h"
#include "packages/drive/car_input.h"

namespace drive {
class CarController;
}
namespace engine {
class Object;
}
class touchPedal;
class UIJoystick;
class steeringWheelDial;

/// The touch driving controls: pedals on the right, and on the left one of three ways to steer, as the player chose.
/// Whenever the car reads its input (once a frame, before the physics) this adds what the fingers ask to what the
/// keyboard asks, so either drives it.
class touchDriving : public engine::Single<touchDriving> {
public:
    /// In the order of the settings' control type.
    enum class Layout { Arrows, Wheel, Slider };

    Layout layout = Layout::Arrows;
    engine::Ref<touchPedal> throttle, brake, handbrake, nitro;
    engine::Ref<touchPedal> steerLeft, steerRight;  ///< the arrows
    engine::Ref<steeringWheelDial> wheel;
    engine::Ref<UIJoystick> slider;
    /// Each holds one way to steer; only the chosen one is shown.
    engine::Ref<engine::Object> arrowsGroup, wheelGroup, sliderGroup;
    /// Held arrows turn the wheels to full lock over this long, as a finger cannot press half an arrow.
    float arrowSecondsToLock = 0.3f;
    /// The car driven; the level driver's car when empty or gone.
    engine::Ref<drive::CarController> car;

    /// The settings' control type as a layout; the gyroscope and anything unknown steer with arrows.
    static Layout LayoutFromSetting(int controlsType);
    void SetLayout(Layout chosen);
    /// What the fingers ask this frame.
    drive::CarInput FromTouch() const;
    /// `keys` with the fingers' requests added: the harder press wins, and steering from a finger wins.
    static drive::CarInput Combine(const drive::CarInput& keys, const drive::CarInput& touch);

private:
    void OnDestroy() override;
    void OnStart() override;
    drive::CarController* Car();
    /// Listens to the car driven now, and to no other.
    void Bind();
    /// The level driver's new car, which the fingers drive from now on, even while the old one waits to go.
    void CarLoaded(drive::CarController& loaded);
    void AddFingers(drive::CarInput& input);

    float arrowSteer_ = 0;
    engine::Ref<drive::CarController> bound_;  ///< the car whose input the fingers join
};
