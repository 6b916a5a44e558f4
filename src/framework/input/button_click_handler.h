#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace framework {

/// Wires the button on its object to `OnButtonClick`. A button that animates keeps animating while the game is
/// paused, and with `center_pivot` its pivot moves to its centre without moving it, so that it scales about its
/// middle.
class ButtonClickHandler : public engine::Component {
public:
    bool center_pivot = true;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> rectTransform;

protected:
    void OnCreate() override;

private:
    virtual void OnButtonClick() = 0;
};

/// Wires the toggle on its object to `OnValueChanged`, with the same care as `ButtonClickHandler`.
class ToggleButton : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::RectTransform> rectTransform;
    bool center_pivot = true;

    void SetToggle(bool value);

protected:
    void OnCreate() override;

private:
    virtual void OnValueChanged(bool on) = 0;
};

}  // namespace framework
