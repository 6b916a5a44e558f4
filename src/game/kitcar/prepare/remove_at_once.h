#pragma once

#include "engine/scene/object.h"

/// Takes an object out of the tree at once, as an editing tool's removal is: hidden and detached now, destroyed at
/// the end of the frame.
inline void RemoveAtOnce(engine::Object& object) {
    object.SetActive(false);
    object.SetParent(nullptr);
    engine::Destroy(object);
}
