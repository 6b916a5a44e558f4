#pragma once

#include <functional>

#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"

namespace framework::Utils {

/// Fades `group`'s alpha to `target` (held in 0..1) over `seconds` of real time, so it runs through a pause; the
/// first move comes as the routine starts. With `toggle_object` the group's object is switched on before a fade in
/// and off after a fade out, before `callback`. Not started: run it on the component that owns the fade.
engine::Routine FadeAction(engine::Ref<engine::CanvasGroup> group, float target, float seconds,
                           std::function<void()> callback, bool toggle_object);

}  // namespace framework::Utils
