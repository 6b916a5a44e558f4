/*
 * Mirrors the local ads service onto the screen. Nothing is kept here between frames: each late
 * frame asks the service what is showing and sets the banner strip, the card and its texts to
 * match. The close button only tells the service, and the card disappears when the service stops
 * reporting an ad.
 */
#include "game/services/ad_card_view.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/services/app_services.h"
#include "packages/ads/local_mediation_manager.h"

void AdCardView::OnStart() {
    if (closeButton) closeButton->onClick.Add(this, &AdCardView::Close);
}

void AdCardView::Close() {
    if (ads::LocalMediationManager* cards = AppServices::LocalAds()) cards->Close();
}

namespace {
/// Where on the screen a banner position puts the strip, as a fraction of the screen.
engine::Vec2 Anchor(ads::BannerPosition position) {
    switch (position) {
        case ads::BannerPosition::TopCenter:
            return {0.5f, 1};
        case ads::BannerPosition::TopLeft:
            return {0, 1};
        case ads::BannerPosition::TopRight:
            return {1, 1};
        case ads::BannerPosition::BottomLeft:
            return {0, 0};
        case ads::BannerPosition::BottomRight:
            return {1, 0};
        // Bottom centre, and whatever position has no case of its own.
        default:
            return {0.5f, 0};
    }
}
}  // namespace

void AdCardView::OnLateFrame() {
    ads::LocalMediationManager* cards = AppServices::LocalAds();
    if (banner) {
        // Without a service both this and `showing` are false, so the strip and the card are
        // hidden.
        const bool strip = cards && cards->Banner().Active() && cards->Banner().IsLoaded();
        if (banner->ActiveSelf() != strip) banner->SetActive(strip);
        if (strip)
            if (engine::RectTransform* box = banner->Get<engine::RectTransform>()) {
                const engine::Vec2 anchor = Anchor(cards->Banner().Position());
                // Passing the current `sizeDelta` back moves the strip without resizing it.
                box->Pin(anchor, box->sizeDelta);
            }
    }
    const bool showing = cards && cards->Showing();
    if (card && card->ActiveSelf() != showing) card->SetActive(showing);
    if (!showing) return;
    // `Showing()` may be empty, so it is read only after the return above.
    const bool rewarded = *cards->Showing() == ads::AdType::Rewarded;
    if (title) title->text = rewarded ? "Watch to earn your reward" : "A word from the garage";
    if (!countdown) return;
    // The remaining time is rounded up: 5 seconds with 1.2 shown leaves 3.8 and reads "4 s", so
    // the text does not reach 0 while time is left.
    if (!rewarded)
        countdown->text = "Close whenever you like";
    else if (cards->RewardEarned())
        countdown->text = "Reward earned";
    else
        countdown->text =
            fmt::format("Reward in {} s",
                        static_cast<int>(std::ceil(cards->Settings().rewarded_seconds - cards->ShowingSeconds())));
}
