#pragma once

#include "engine/core/event.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A control the player can press. It tints its target graphic by state, fading on unscaled time.
class Selectable : public UiBehaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Vec4 normalTint{1};
    Vec4 highlightedTint{1.12f, 1.12f, 1.12f, 1};
    Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.5f};
    Vec4 focusedTint{1};  ///< while it has the keyboard focus, for controls that keep it (fields)
    float fadeSeconds = 0.08f;

    /// Interactable itself and under no canvas group that says otherwise.
    bool IsInteractable() const;
    /// A finger came down on it and it took the press; the finger came up again. A tap raises both in one frame.
    Event<> onPress, onRelease;
    bool Hovered() const { return hovered_; }
    bool Pressed() const { return pressed_; }
    /// Keeps the keyboard focus after a tap and shows it with `focusedTint`.
    virtual bool ShowsFocus() const { return false; }

    bool OnPointerDown(PointerEvent& event) override;
    bool OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnUiUpdate(float seconds) override;

protected:
    void OnDisable() override;

private:
    bool hovered_ = false, pressed_ = false;
    Vec4 shownTint_{1};
};

/// A control that raises `onClick` when tapped.
class Button : public Selectable {
public:
    Event<> onClick;
    /// A dialog's answer that Enter (or the keypad's Enter) gives: of the visible, uncovered ones the topmost is
    /// pressed, as a tap would press it.
    bool submitOnEnter = false;

    bool OnPointerClick(PointerEvent& event) override;
};

/// Events of an element for whoever builds it (a look pad, a joystick): each one is raised and the event stops here.
class PointerEvents : public UiBehaviour {
public:
    Event<const PointerEvent&> onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag, onEnter, onExit;

    bool OnPointerDown(PointerEvent& event) override;
    bool OnPointerUp(PointerEvent& event) override;
    bool OnPointerClick(PointerEvent& event) override;
    bool OnBeginDrag(PointerEvent& event) override;
    bool OnDrag(PointerEvent& event) override;
    bool OnEndDrag(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override { onEnter(event); }
    void OnPointerExit(PointerEvent& event) override { onExit(event); }
    bool WantsDrag() const override { return onBeginDrag.Count() + onDrag.Count() + onEndDrag.Count() > 0; }
};

}  // namespace engine
