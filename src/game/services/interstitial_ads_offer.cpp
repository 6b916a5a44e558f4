/*
 * Allows an interstitial by the scene being left and by whether an ad is ready, then tries to show
 * it and reports the outcome to the scene loader.
 */
#include "game/services/interstitial_ads_offer.h"

#include <algorithm>

#include "game/services/ads_manager.h"

namespace {
constexpr const char* kBootScene = "InitScene";
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& currentScene) {
    if (currentScene == kBootScene) return false;
    // Kept in a local because the list may be returned by value, and both iterators must come from
    // the same vector.
    std::vector<std::string> left = ScenesList();
    if (std::find(left.begin(), left.end(), currentScene) != left.end()) return false;
    return AdsManager::IsAdReady(ads::AdType::Interstitial);
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& currentScene, const std::string&) {
    return CanBeShown(currentScene);
}

framework::OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& currentScene, const std::string&) {
    // When no ad starts, OnShow is not called.
    if (!AdsManager::ShowInternal(ads::AdType::Interstitial)) return framework::OfferReply::Skipped;
    OnShow(currentScene);
    return framework::OfferReply::ShowWithAds;
}
