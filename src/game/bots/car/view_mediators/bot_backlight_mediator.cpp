/*
 * Compares the car's brake input with a small threshold every frame and calls the view only when
 * the answer differs from `_backlightsEnabled`. Frames do nothing while the car or the view is
 * missing.
 */
#include "game/bots/car/view_mediators/bot_backlight_mediator.h"

#include "game/bots/car/backlights_view.h"
#include "game/bots/car/wheel_collider_car_controller.h"

namespace {
constexpr float kBraking = 0.01f;  ///< brake input above which the lights are on
}

void BotBacklightMediator::Initialize(WheelColliderCarController* carController, BacklightsView* backlightsView) {
    _carController = carController;
    _backlightsView = backlightsView;
}

void BotBacklightMediator::OnFrame() {
    WheelColliderCarController* car = _carController.Get();
    BacklightsView* lights = _backlightsView.Get();
    if (!car || !lights) return;
    bool braking = car->brakeInput > kBraking;
    // The flag starts false, so the view is taken to start unlit and the first call made to it is
    // an enable.
    if (braking && !_backlightsEnabled) {
        lights->EnableBacklights();
        _backlightsEnabled = true;
    } else if (!braking && _backlightsEnabled) {
        lights->DisableBacklights();
        _backlightsEnabled = false;
    }
}
