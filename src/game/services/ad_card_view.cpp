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

void AdCardView::OnLateFrame() {
    ads::LocalMediationManager* cards = AppServices::LocalAds();
    const bool showing = cards && cards->Showing();
    if (card && card->ActiveSelf() != showing) card->SetActive(showing);
    if (!showing) return;
    const bool rewarded = *cards->Showing() == ads::AdType::Rewarded;
    if (title) title->text = rewarded ? "Watch to earn your reward" : "A word from the garage";
    if (!countdown) return;
    if (!rewarded)
        countdown->text = "Close whenever you like";
    else if (cards->RewardEarned())
        countdown->text = "Reward earned";
    else
        countdown->text = fmt::format(
            "Reward in {} s", static_cast<int>(std::ceil(cards->Settings().rewarded_seconds - cards->ShowingSeconds())));
}
