/*
 * Adds touch steering and pedals to the input of the car being driven. Bind subscribes AddFingers
 * to that car's OnReadInput; when it is raised, AddFingers advances the arrow steering, gathers
 * the controls through FromTouch and merges them with the incoming input in Combine. SetLayout
 * picks both the visible group and the steering source that FromTouch reads, and bound_ remembers
 * the subscribed car so that the listener can be taken off it again.
 */
#include "game/level/controls/touch_driving.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/level/controls/steering_wheel_dial.h"
#include "game/level/controls/touch_pedal.h"
#include "game/level/controls/ui_joystick.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kShortestLockSeconds = 1e-3f;  ///< a zero time to lock means at once, not a division by zero
float ValueOf(const engine::Ref<touchPedal>& pedal) { return pedal ? pedal->Value() : 0; }
}  // namespace

touchDriving::Layout touchDriving::LayoutFromSetting(int controlsType) {
    switch (controlsType) {
        case 1:
            return Layout::Wheel;
        case 2:
            return Layout::Slider;
        default:
            return Layout::Arrows;
    }
}

void touchDriving::SetLayout(Layout chosen) {
    layout = chosen;
    if (engine::Object* group = arrowsGroup.Get()) group->SetActive(chosen == Layout::Arrows);
    if (engine::Object* group = wheelGroup.Get()) group->SetActive(chosen == Layout::Wheel);
    if (engine::Object* group = sliderGroup.Get()) group->SetActive(chosen == Layout::Slider);
    // The lean built up by the arrows is dropped, so coming back to them later starts from
    // straight.
    arrowSteer_ = 0;
}

void touchDriving::OnStart() {
    SetLayout(layout);
    ListenForLife(gameplayManager::OnCarLoaded, &touchDriving::CarLoaded);
    Bind();
}

void touchDriving::OnDestroy() {
    if (drive::CarController* old = bound_.Get()) old->OnReadInput.Remove(this, &touchDriving::AddFingers);
}

void touchDriving::CarLoaded(drive::CarController& loaded) {
    // Set before Bind, because Car() keeps a reference that is still valid and would go on
    // returning the old car.
    car = loaded;
    Bind();
}

void touchDriving::Bind() {
    drive::CarController* now = Car();
    // OnStart and CarLoaded may both arrive here with the same car; the subscription is then left
    // as it is.
    if (now == bound_.Get()) return;
    if (drive::CarController* old = bound_.Get()) old->OnReadInput.Remove(this, &touchDriving::AddFingers);
    bound_ = now;
    if (now) now->OnReadInput.Add(this, &touchDriving::AddFingers);
}

drive::CarInput touchDriving::FromTouch() const {
    drive::CarInput touch;
    touch.throttle = ValueOf(throttle);
    touch.brake = ValueOf(brake);
    touch.handbrake = ValueOf(handbrake);
    touch.nitro = nitro && nitro->Held();
    switch (layout) {
        case Layout::Arrows:
            touch.steer = arrowSteer_;
            break;
        case Layout::Wheel:
            touch.steer = wheel ? wheel->Steer() : 0;
            break;
        case Layout::Slider:
            touch.steer = slider ? slider->inputHorizontal() : 0;
            break;
    }
    return touch;
}

drive::CarInput touchDriving::Combine(const drive::CarInput& keys, const drive::CarInput& touch) {
    drive::CarInput both = keys;
    both.throttle = std::max(keys.throttle, touch.throttle);
    both.brake = std::max(keys.brake, touch.brake);
    both.handbrake = std::max(keys.handbrake, touch.handbrake);
    both.nitro = keys.nitro || touch.nitro;
    // A steer of exactly 0 counts as no request, so keys steering 0.5 keep their 0.5, while a
    // finger's -0.2 replaces it.
    if (touch.steer != 0) both.steer = touch.steer;
    return drive::Sanitised(both);
}

drive::CarController* touchDriving::Car() {
    if (!car && gameplayManager::instance && gameplayManager::instance->car) car = gameplayManager::instance->car.Get();
    return car.Get();
}

void touchDriving::AddFingers(drive::CarInput& input) {
    if (!Running()) return;
    // Arrows: held ones lean the steering towards their side; none (or both) bring it back.
    float wanted = (steerLeft && steerLeft->Held() ? -1.0f : 0.0f) + (steerRight && steerRight->Held() ? 1.0f : 0.0f);
    float step = engine::Time::UnscaledDelta() / std::max(arrowSecondsToLock, kShortestLockSeconds);
    // With 0.3 s to lock and a frame of 0.03 s the step is 0.1, so a held right arrow moves 0 to
    // 0.1. The min and max stop at the wanted value instead of swinging past it.
    arrowSteer_ = wanted > arrowSteer_ ? std::min(wanted, arrowSteer_ + step) : std::max(wanted, arrowSteer_ - step);
    input = Combine(input, FromTouch());
}
