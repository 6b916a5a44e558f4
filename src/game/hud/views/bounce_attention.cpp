/*
 * Enabling records the box's size and position and starts an endless sequence of size tweens;
 * disabling kills it and writes the recorded values back.
 */
#include "game/hud/views/bounce_attention.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "packages/tween/tweens.h"

void BounceAttention::OnEnable() {
    engine::RectTransform* box = Owner().Get<engine::RectTransform>();
    if (!box) return;
    _originalScale = box->sizeDelta;
    originalPosition_ = box->anchoredPosition;
    engine::Ref<engine::RectTransform> held = box;
    engine::Vec2 size0 = _originalScale, position0 = originalPosition_;
    auto size = [held] { return held->sizeDelta; };
    // It swells about its centre, wherever its pivot is.
    auto resize = [held, size0, position0](const engine::Vec2& next) {
        held->sizeDelta = next;
        // With pivot x 0 and the width going from 100 to 120, x moves by (0 - 0.5) * 20 = -10, so
        // each side grows by 10.
        held->anchoredPosition = position0 + (held->pivot - engine::Vec2(0.5f)) * (next - size0);
    };
    auto step = [&](float scale) -> tween::Tween& {
        return tween::Tweens::To<engine::Vec2>(held, size, resize, _originalScale * scale, _stepTime);
    };
    tween::Sequence& bounce = tween::Tweens::NewSequence();
    // At the defaults one round takes 4 * 0.2 + 2 = 2.8 s.
    bounce.Append(step(_scaleA)).Append(step(1)).Append(step(_scaleB)).Append(step(1)).AppendInterval(_interval);
    bounce.SetLoops(tween::Tween::kInfinite, tween::LoopType::Restart).SetUnscaled();
    bounceSequence_ = bounce;
}

void BounceAttention::OnDisable() {
    // Killed before the box is restored, so that no later tween step overwrites the restored size.
    if (tween::Sequence* bounce = bounceSequence_.Get()) bounce->Kill();
    bounceSequence_ = nullptr;
    if (engine::RectTransform* box = Owner().Get<engine::RectTransform>()) {
        box->sizeDelta = _originalScale;
        box->anchoredPosition = originalPosition_;
    }
}
