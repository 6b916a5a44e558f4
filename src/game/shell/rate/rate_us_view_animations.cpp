/*
 * Builds the opening as one real-time sequence, with the fade at its head and each star's own
 * sequence inserted at a computed time.
 */
#include "game/shell/rate/rate_us_view_animations.h"

#include "game/shell/rate/rate_us_star.h"
#include "packages/tween/tweens.h"

void RateUsViewAnimations::PlayShowAnimation() {
    tween::Sequence& opening = tween::Tweens::NewSequence();
    opening.SetUnscaled();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0;
        opening.Append(tween::Tweens::To(*group, group->alpha, 1.0f, kFadeSeconds).SetUnscaled());
    }
    // With the default times, index 2 starts at 0.3 + 0.2 * 2 = 0.7 s; an unset star leaves its
    // slot empty.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (RateUsStar* star = _stars[i].Get())
            opening.Insert(_starsStartAnimation + _delayStarAnimation * static_cast<float>(i), star->PlayAnimation());
}
