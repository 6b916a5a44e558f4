/*
 * Plays a rating star's two animations, the entrance and the pulse when chosen. Both run on
 * unscaled time, so they still move while game time is stopped.
 */
#include "game/shell/rate/rate_us_star.h"

#include "engine/scene/object.h"
#include "packages/tween/tweens.h"

// The resting place is read once, before any animation moves the star; PlayAnimation starts from
// an offset to it and returns there.
void RateUsStar::OnCreate() {
    if (_self) _initialPosition = _self->anchoredPosition;
}

// The slot in the id keeps stars in different slots from ending each other's tweens.
std::string RateUsStar::ShowId() const { return "RateUsStar.show." + std::to_string(Slot()); }
std::string RateUsStar::SelectedId() const { return "RateUsStar.selected." + std::to_string(Slot()); }

tween::Sequence& RateUsStar::PlayAnimation() {
    tween::Tweens::KillById(ShowId(), true);
    tween::Sequence& sequence = tween::Tweens::NewSequence();
    sequence.SetUnscaled().SetId(ShowId());
    if (_selected) _selected->color = {1, 1, 1, 0};
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0;
        sequence.Join(tween::Tweens::To(*group, group->alpha, 1.0f, kShowSeconds).SetUnscaled());
    }
    if (engine::RectTransform* self = _self.Get()) {
        self->anchoredPosition = _initialPosition + _showPosition;
        engine::Object& star = self->Owner();
        star.SetLocalScale(engine::Vec3(0));
        sequence.Join(tween::Tweens::To(*self, self->anchoredPosition, _initialPosition, kShowSeconds)
                          .SetEase(tween::Ease::OutBack)
                          .SetUnscaled());
        sequence.Join(
            tween::Tweens::Scale(star, engine::Vec3(1), kShowSeconds).SetEase(tween::Ease::OutBack).SetUnscaled());
    }
    return sequence;
}

void RateUsStar::PlaySelectedAnimation() {
    // Both earlier tweens are ended first, since the entrance and the pulse drive the same scale
    // and would fight over it.
    tween::Tweens::KillById(ShowId(), true);
    tween::Tweens::KillById(SelectedId(), true);
    engine::RectTransform* self = _self.Get();
    if (!self) return;
    // Two yoyo loops make one pulse: up to kPulseScale, then back.
    tween::Tweens::Scale(self->Owner(), engine::Vec3(kPulseScale), kPulseSeconds)
        .SetLoops(2, tween::LoopType::Yoyo)
        .SetUnscaled()
        .SetId(SelectedId());
}
