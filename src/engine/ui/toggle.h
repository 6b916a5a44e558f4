#pragma once

#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off control. `graphic` (the check mark or knob) shows while it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Changes the state and raises `onValueChanged` when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    bool OnPointerClick(PointerEvent& event) override;
    void OnUiUpdate(float seconds) override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
};

/// Toggles of which at most one is on; with `allowSwitchOff` false, tapping the one that is on keeps it on.
class ToggleGroup : public UiBehaviour {
public:
    bool allowSwitchOff = false;

    /// The toggle of the group that is on, or nullptr.
    Toggle* ActiveToggle() const;
};

}  // namespace engine
