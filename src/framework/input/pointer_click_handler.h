#pragma once

#include <functional>

#include "engine/ui/selectable.h"
#include "framework/core/safe_event.h"

namespace framework {

/// Receives taps on its element and hands them to `Click`, unless the selectable on the same object is switched
/// off: a control that cannot be pressed swallows the tap. Added before the control on its object, it hears the
/// click before the control does.
class PointerClickBase : public engine::UiBehaviour {
public:
    engine::Ref<engine::Selectable> selectable;

    bool OnPointerDown(engine::PointerEvent& event) override;
    bool OnPointerClick(engine::PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    virtual void Click(const engine::PointerEvent& event) = 0;
};

/// A tap receiver whose reaction is set by whoever builds the element.
class PointerClickHandler : public PointerClickBase {
public:
    SafeEvent<const engine::PointerEvent&> click;

    /// Adds `action` to `click`; returns this handler for chaining.
    PointerClickHandler& OnClick(std::function<void(const engine::PointerEvent&)> action);

private:
    void Click(const engine::PointerEvent& event) override;
    int added_ = 0;  ///< tells the actions added through `OnClick` apart
};

}  // namespace framework
