#pragma once

#include "engine/ui/selectable.h"

/// A control a finger holds and moves (a stick, a wheel): it takes the drags that begin on it and tells its kind
/// where the finger went down, where it moved and when it left.
class fingerControl : public engine::Selectable {
public:
    bool Held() const { return held_; }

    bool OnPointerDown(engine::PointerEvent& event) override;
    bool OnPointerUp(engine::PointerEvent& event) override;
    bool OnBeginDrag(engine::PointerEvent& event) override { return true; }
    bool OnDrag(engine::PointerEvent& event) override;
    bool OnEndDrag(engine::PointerEvent& event) override { return true; }
    bool WantsDrag() const override { return true; }

protected:
    /// Pointer positions are screen pixels.
    virtual void Pressed(engine::Vec2 pointer) {}
    virtual void Moved(engine::Vec2 pointer) {}
    /// Also when the control is hidden under the finger.
    virtual void Released() {}
    void OnDisable() override;

private:
    bool held_ = false;
};
