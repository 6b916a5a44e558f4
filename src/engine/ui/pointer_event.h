#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Object;

/// One pointer (a finger, or the mouse as touch 0) as a UI element sees it. Positions are drawable pixels.
struct PointerEvent {
    int touch = 0;
    Vec2 position{0};
    Vec2 delta{0};          ///< movement since the last event of this pointer
    Vec2 pressPosition{0};  ///< where it went down
    Ref<Object> pressed;    ///< the element that took the press
    bool dragging = false;
};

}  // namespace engine
