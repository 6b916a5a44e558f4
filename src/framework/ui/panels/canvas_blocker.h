#pragma once

#include "engine/ui/ui_behaviour.h"
#include "framework/core/safe_event.h"

namespace framework {

/// A full-screen catcher of taps that tells whoever listens when it locks the screen and when it is tapped.
class CanvasBlocker : public engine::UiBehaviour {
public:
    static inline SafeEvent<bool> OnCanvasLocked;
    static inline SafeEvent<> OnClick;

    bool OnPointerDown(engine::PointerEvent&) override { return true; }
    bool OnPointerClick(engine::PointerEvent&) override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The button that would take the player to a newer version: this build never offers one, so it hides at creation.
class UpdateAppButton : public engine::Component {
private:
    void OnCreate() override;
};

}  // namespace framework
