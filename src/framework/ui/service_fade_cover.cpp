/*
 * Routes each cover request to one of two places: the shared curtain for a fill fade, the wrapped
 * screen for other types. FadeIn makes the choice and curtainUp_ remembers it, so the later calls
 * reach the same cover; before the first fill fade they go to the wrapped screen.
 */
#include "framework/ui/service_fade_cover.h"

#include "framework/ui/service_fade.h"

namespace framework {

void ServiceFadeCover::FadeIn(float seconds, FadeType type, engine::Vec4 colour, bool showLoading,
                              std::function<void()> whenCovered) {
    if (type != FadeType::FillAmount) {
        curtainUp_ = false;
        standard_->FadeIn(seconds, type, colour, showLoading, std::move(whenCovered));
        return;
    }
    curtainUp_ = true;
    curtainCovered_ = false;
    // The callback holds a weak pointer, so a pending fade does not keep this cover alive, and
    // whenCovered still runs if the cover is gone. The flag is set first so that whenCovered
    // already sees Covered() as true.
    ServiceFade::FadeScreenFillAmount(
        1, seconds,
        [self = weak_from_this(), whenCovered = std::move(whenCovered)] {
            if (auto alive = self.lock()) alive->curtainCovered_ = true;
            if (whenCovered) whenCovered();
        },
        showLoading);
}

void ServiceFadeCover::FadeOut(float seconds, FadeType type) {
    if (!curtainUp_) {
        standard_->FadeOut(seconds, type);
        return;
    }
    curtainCovered_ = false;
    ServiceFade::HideLoadingUI();
    ServiceFade::FadeScreenFillAmount(0, seconds, nullptr, false);
}

void ServiceFadeCover::SetCovered(bool covered) {
    if (!curtainUp_) {
        standard_->SetCovered(covered);
        return;
    }
    curtainCovered_ = covered;
    ServiceFade::FadeScreenFillAmount(covered ? 1.0f : 0.0f, 0, nullptr, false);
}

void ServiceFadeCover::ShowLoading(bool visible) {
    if (!curtainUp_) {
        standard_->ShowLoading(visible);
        return;
    }
    if (visible)
        ServiceFade::ShowLoadingUI();
    else
        ServiceFade::HideLoadingUI();
}

bool ServiceFadeCover::Covered() const { return curtainUp_ ? curtainCovered_ : standard_->Covered(); }

}  // namespace framework
