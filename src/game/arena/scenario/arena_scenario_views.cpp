/*
 * Animates the win banner and the progress bar of an arena level. The banner starts at zero scale,
 * waits, then grows in two chained tweens. The bar listens to the shared progress record and
 * redraws itself from it at each change of the destroyed count.
 */
#include "game/arena/scenario/arena_scenario_views.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/utils/coroutine_extensions.h"
#include "packages/tween/tweens.h"

namespace {
constexpr float kBannerDelay = 1;    ///< s of game time before the banner grows
constexpr float kBannerStep = 0.5f;  ///< s of each of its two steps
constexpr float kFillTime = 0.5f;    ///< s the bar takes to a new fill
}  // namespace

void ArenaScenarioWinView::Show() {
    Place().SetLocalScale(engine::Vec3(0));
    Owner().SetActive(true);
    // The callbacks run later, when the view may be gone, so they hold a reference and check it
    // before each use.
    engine::Ref<ArenaScenarioWinView> self(this);
    framework::CoroutineExtensions::DelayedCall(*this, kBannerDelay, [self] {
        ArenaScenarioWinView* view = self.Get();
        if (!view) return;
        // The banner first overshoots to one and a half times its width, then settles at its
        // normal size.
        tween::Tweens::Scale(view->Place(), {1.5f, 1, 1}, kBannerStep).OnComplete([self] {
            if (ArenaScenarioWinView* grown = self.Get()) tween::Tweens::Scale(grown->Place(), {1, 1, 1}, kBannerStep);
        });
    });
}

void ArenaScenarioProgressBar::Initialize(std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress> progress) {
    Owner().SetActive(true);
    _arenaPlayerProgress = std::move(progress);
    if (!_arenaPlayerProgress) return;
    _arenaPlayerProgress->CurrentDestroyedCars.OnChanged.Add(this, [this](int, int) { UpdateText(); });
    // Draws the starting count at once, without waiting for a first change.
    UpdateText();
}

void ArenaScenarioProgressBar::Show() { Owner().SetActive(true); }

void ArenaScenarioProgressBar::UpdateText() {
    const auto* progress = _arenaPlayerProgress.get();
    if (!progress) return;
    const int destroyed = progress->CurrentDestroyedCars.Value(), target = progress->DestroyCarTarget;
    // 3 of 10 fills 0.3 of the bar and 12 of 10 is held at 1. A target of zero counts as full,
    // which also avoids dividing by it.
    const float fill = target > 0 ? std::min(static_cast<float>(destroyed) / static_cast<float>(target), 1.0f) : 1.0f;
    if (engine::Image* filler = _filler.Get())
        tween::Tweens::To<float>(*filler, filler->fillAmount, fill, kFillTime).SetEase(tween::Ease::OutCubic);
    if (engine::Text* label = _text.Get()) label->text = fmt::format("{} / {}", destroyed, target);
}
