#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;
struct UiPainter;

/// A component of the UI. Pointer handlers return true when they take the event; an event no component of an
/// element takes goes on to its parent, and so on up the tree.
class UiBehaviour : public Component {
public:
    /// The element's rectangle (added with it when missing).
    RectTransform& Box() const;

    virtual bool OnPointerDown(PointerEvent& event) { return false; }
    virtual bool OnPointerUp(PointerEvent& event) { return false; }
    virtual bool OnPointerClick(PointerEvent& event) { return false; }
    virtual bool OnBeginDrag(PointerEvent& event) { return false; }
    virtual bool OnDrag(PointerEvent& event) { return false; }
    virtual bool OnEndDrag(PointerEvent& event) { return false; }
    /// A mouse wheel turned over this element; `event.delta` holds the wheel steps.
    virtual bool OnScroll(PointerEvent& event) { return false; }
    /// Enter and exit reach every element between the tree's root and the one under the pointer.
    virtual void OnPointerEnter(PointerEvent& event) {}
    virtual void OnPointerExit(PointerEvent& event) {}
    /// Takes drags that begin on it or under it (sliders, scroll views); buttons leave them to what is around them.
    virtual bool WantsDrag() const { return false; }
    /// This element lost the keyboard focus.
    virtual void OnDeselect() {}

    /// This behaviour as a graphic, or nullptr: cheaper than a cast for every element of every frame.
    virtual Graphic* AsGraphic() { return nullptr; }

    /// Once a frame on unscaled time, before layout.
    virtual void OnUiUpdate(float seconds) {}
    /// Drawing after this element's children (a caret over its text).
    virtual void FillAfterChildren(UiPainter& painter) {}
};

}  // namespace engine
