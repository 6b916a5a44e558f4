/*
 * Finds the element's RectTransform or adds one, so Box always has a rectangle to return.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& UiBehaviour::Box() const {
    if (RectTransform* rect = Owner().Get<RectTransform>()) return *rect;
    return Owner().Add<RectTransform>();
}

}  // namespace engine
