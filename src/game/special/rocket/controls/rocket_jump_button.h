#pragma once

#include "game/special/rocket/controls/rocket_car_button.h"
#include "game/special/rocket/controls/rocket_pointer_relay.h"

class RocketJumper;

/// The rocket car's jump button: a tap jumps, a quick second tap switches hover on (or off again), a tap while
/// hovering lifts the car, and a press held while hovering lowers it until released.
class RocketJumpButton : public RocketCarButton, public IRocketPointerTarget {
public:
    engine::Ref<engine::Image> _buttonImage;
    engine::Vec4 _normalColor{1, 1, 1, 1};
    engine::Vec4 _hoveringColor{0.2f, 0.9f, 1, 1};
    float _doubleClickThreshold = 0.35f;  ///< s between taps of a double tap, and the wait before a tap lift
    float _holdThreshold = 0.15f;         ///< s of press that make a hold
    float _holdDownForce = 35;
    float _levelingTorque = 40;

    bool IsBound() const override { return static_cast<bool>(_jumper); }
    RocketJumper* Jumper() const { return _jumper.Get(); }
    bool TapLiftPending() const { return _tapLiftPending; }

    void OnRocketPointerDown() override;
    void OnRocketPointerUp() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;

    void EnsureInitialized() override;
    void EnsureRelay();
    void FindPart(drive::CarController* car) override;
    void RefreshLook() override;
    void Click() override;
    void Tap();
    void ShowHovering(bool hovering);

    engine::Ref<RocketJumper> _jumper;
    double _lastClickTime = -1;
    double _pressStartTime = -1;
    bool _isPressed = false, _holdProcessed = false, _holdDownStarted = false;
    bool _tapLiftPending = false;
    double _tapLiftTime = 0;
};
