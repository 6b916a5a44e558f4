/*
 * Sorts presses by time into taps, double taps and holds, and turns them into calls on the jumper.
 * A press records its start, OnFrame decides whether it has become a hold, and the release counts
 * as a tap only if it has not. A tap while hovering waits in OnFrame until the double-tap window
 * has passed, so that a second tap can still replace it. Presses come from the button directly
 * when it shares this object, otherwise through a relay.
 */
#include "game/special/rocket/controls/rocket_jump_button.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/special/rocket/rocket_jumper.h"
#include "packages/drive/car_controller.h"

void RocketJumpButton::OnCreate() {
    RocketCarButton::OnCreate();
    ListenForLife(RocketJumper::OnHoverToggled, &RocketJumpButton::ShowHovering);
}

// Replaces the base version without calling it, so it must set the shared flag and add the click
// itself.
void RocketJumpButton::EnsureInitialized() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (!_button) {
        _button = Owner().Get<engine::Button>();
        if (engine::Button* own = _button.Get()) {
            own->onClick.Add(this, &RocketJumpButton::Click);
            own->interactable = true;
        }
    } else {
        _button->onClick.Add(this, &RocketJumpButton::Click);
    }
    if (!_buttonImage) {
        _buttonImage = Owner().Get<engine::Image>();
        if (!_buttonImage) _buttonImage = Owner().GetInChildren<engine::Image>(true);
    }
    engine::Log::Info("[RocketJumpButton] EnsureInitialized – button: {}, image: {}", _button ? "True" : "False",
                      _buttonImage ? "True" : "False");
    EnsureRelay();
}

void RocketJumpButton::EnsureRelay() {
    engine::Button* button = _button.Get();
    if (!button) return;
    if (&button->Owner() == &Owner()) {
        // The button is this control's own: it hears the press itself.
        static const char kOwnPress = 0, kOwnRelease = 0;
        // The addresses of the two statics serve as keys for the handlers. Removing before adding
        // matters because EnsureRelay runs again in OnStart and would otherwise register a second
        // pair.
        button->onPress.Remove(this, &kOwnPress);
        button->onRelease.Remove(this, &kOwnRelease);
        button->onPress.Add(this, &kOwnPress, [this] { OnRocketPointerDown(); });
        button->onRelease.Add(this, &kOwnRelease, [this] { OnRocketPointerUp(); });
        return;
    }
    RocketPointerRelay* relay = button->Owner().Get<RocketPointerRelay>();
    if (!relay) relay = &button->Owner().Add<RocketPointerRelay>();
    relay->Bind(this, this);
}

void RocketJumpButton::OnStart() {
    EnsureRelay();
    RocketCarButton::OnStart();
}

void RocketJumpButton::OnDisable() { _tapLiftPending = false; }

void RocketJumpButton::FindPart(drive::CarController* car) {
    engine::Object* object = CarObject(car);
    RocketJumper* jumper = nullptr;
    if (object) {
        // The car's own object is tried first, then its parents, then its children, so the nearest
        // jumper wins.
        jumper = object->Get<RocketJumper>();
        if (!jumper) jumper = object->GetInParent<RocketJumper>();
        if (!jumper) jumper = object->GetInChildren<RocketJumper>(true);
    }
    _jumper = jumper;
}

void RocketJumpButton::RefreshLook() { ShowHovering(_jumper && _jumper->IsHovering()); }

void RocketJumpButton::ShowHovering(bool hovering) {
    if (engine::Image* image = _buttonImage.Get()) image->color = hovering ? _hoveringColor : _normalColor;
}

void RocketJumpButton::Click() { engine::Log::Info("[RocketJumpButton] OnClick (should be redundant)"); }

void RocketJumpButton::OnRocketPointerDown() {
    engine::Log::Info("[RocketJumpButton] PointerDown");
    _pressStartTime = engine::Time::Now();
    _isPressed = true;
    _holdProcessed = _holdDownStarted = false;
    // A new press withdraws the lift still waiting from the previous tap.
    _tapLiftPending = false;
}

void RocketJumpButton::OnRocketPointerUp() {
    engine::Log::Info("[RocketJumpButton] PointerUp");
    _isPressed = false;
    if (RocketJumper* jumper = _jumper.Get()) jumper->StopHoldDown();
    // A press that became a hold must not also jump or toggle hover on release.
    if (!_holdProcessed) Tap();
}

// Taps are timed from release to release. With the default 0.35 s, releases at 10.0 and 10.2 on a
// car not hovering give a jump and then a hover toggle; a third at 10.4 toggles again, as each tap
// restarts the window. While hovering, the first tap only schedules a lift for 10.35, which the
// second cancels.
void RocketJumpButton::Tap() {
    RocketJumper* jumper = _jumper.Get();
    if (!jumper) return;
    double now = engine::Time::Now();
    if (now - _lastClickTime <= _doubleClickThreshold) {
        _tapLiftPending = false;
        jumper->ToggleHoverLevitation();
    } else if (jumper->IsHovering()) {
        _tapLiftPending = true;
        _tapLiftTime = now + _doubleClickThreshold;
    } else {
        jumper->PerformSingleJump();
    }
    _lastClickTime = now;
}

void RocketJumpButton::OnFrame() {
    RocketJumper* jumper = _jumper.Get();
    double now = engine::Time::Now();
    if (_tapLiftPending && now >= _tapLiftTime) {
        _tapLiftPending = false;
        // Hover may have ended during the wait, so it is checked again.
        if (jumper && jumper->IsHovering()) jumper->AddHoverTapLift();
    }
    if (!_isPressed || !jumper) return;
    // A long press without hover never becomes a hold and still ends as a tap. If hover begins
    // during a press already past the threshold, the hold starts at once.
    if (now - _pressStartTime >= _holdThreshold && jumper->IsHovering()) _holdProcessed = true;
    if (_holdProcessed && jumper->IsHovering() && !_holdDownStarted) {
        // Lets StartHoldDown run once per press, though this test is repeated each frame.
        _holdDownStarted = true;
        jumper->StartHoldDown(_holdDownForce, _levelingTorque);
    }
}
