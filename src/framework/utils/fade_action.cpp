/*
 * Moves a canvas group's alpha to a target at constant speed, one step a frame, then runs the
 * callback. The group's object is switched only for targets near the ends of the range: a fade to
 * 0.5 leaves its active state alone.
 */
#include "framework/utils/fade_action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace framework::Utils {

namespace {
constexpr float kShownAlpha = 0.99f;  ///< a target above this switches the object on first
constexpr float kGoneAlpha = 0.01f;   ///< and one below this switches it off at the end
}  // namespace

engine::Routine FadeAction(engine::Ref<engine::CanvasGroup> group, float target, float seconds,
                           std::function<void()> callback, bool toggle_object) {
    target = std::clamp(target, 0.0f, 1.0f);
    if (toggle_object && target > kShownAlpha) group->Owner().SetActive(true);
    if (seconds <= 0) {
        group->alpha = target;
    } else {
        // The speed comes from the alpha at the start, so going from 0.2 to 1 in 2 seconds moves
        // 0.4 per second.
        float perSecond = std::fabs(target - group->alpha) / seconds;
        while (group->alpha != target) {
            float step = engine::Time::UnscaledDelta() * perSecond;
            float left = target - group->alpha;
            // The last step assigns the target itself, which lets the loop compare floats for
            // exact equality and still end.
            group->alpha = std::fabs(left) <= step ? target : group->alpha + std::copysign(step, left);
            // No wait follows arrival, so the callback runs in the same frame as the last step.
            if (group->alpha != target) co_await engine::NextFrame();
        }
    }
    if (toggle_object && target < kGoneAlpha) group->Owner().SetActive(false);
    if (callback) callback();
}

}  // namespace framework::Utils
