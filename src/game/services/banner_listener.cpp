/*
 * Reads the ads manager's present banner state on every signal and passes it, as a size and an
 * anchor, to the subclass's BannerUpdated.
 */
#include "game/services/banner_listener.h"

#include "game/services/ads_manager.h"

engine::Vec2 BannerListener::Anchor(ads::BannerPosition position) {
    using ads::BannerPosition;
    switch (position) {
        case BannerPosition::TopCenter:
            return {0.5f, 1};
        case BannerPosition::TopLeft:
            return {0, 1};
        case BannerPosition::TopRight:
            return {1, 1};
        case BannerPosition::BottomCenter:
            return {0.5f, 0};
        case BannerPosition::BottomLeft:
            return {0, 0};
        case BannerPosition::BottomRight:
            return {1, 0};
        default:
            return {0, 0};
    }
}

// A subclass that overrides this must call it too, or it hears no banner changes.
void BannerListener::OnCreate() {
    Listen(AdsManager::OnAdsEnabled, &BannerListener::AdsEnabled);
    Listen(AdsManager::OnBannerHidden, &BannerListener::Update);
    Listen(AdsManager::OnBannerShown, &BannerListener::Update);
}

// Brings the object up to date at once, since the next banner signal may be long in coming.
void BannerListener::OnEnable() { Update(); }

void BannerListener::Update() {
    // Size and position are asked for only when a manager exists and its banner is visible.
    if (!AdsManager::Current() || !AdsManager::GetBannerVisible()) {
        BannerUpdated({0, 0}, Anchor(ads::BannerPosition::BottomCenter));
        return;
    }
    BannerUpdated(AdsManager::GetBannerSizeInPX(), Anchor(AdsManager::GetAdPos()));
}
