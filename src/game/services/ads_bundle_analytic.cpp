/*
 * Adds up ad revenue in several sums with different thresholds and sends an analytics event
 * whenever one fills. `Initialize` loads thresholds and sums from the save game and subscribes to
 * ad impressions; each one that is not a banner then goes through `RevenueBundles::Add`, and the
 * new sums are written back.
 */
#include "game/services/ads_bundle_analytic.h"

#include "framework/core/channel_log.h"
#include "game/services/ads_manager.h"
#include "game/services/game_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

std::vector<RevenueBundles::Completed> RevenueBundles::Add(double revenue) {
    std::vector<Completed> completed;
    for (int bundle = 0; bundle < kCount; ++bundle) {
        sums[bundle] += revenue;
        // Reaching the threshold exactly completes the bundle. With the default thresholds,
        // impressions of 0.12 each complete the first bundle every time, the second at 0.24 and
        // the third at 0.36.
        if (sums[bundle] < thresholds[bundle]) continue;
        completed.push_back({bundle, sums[bundle]});
        // The surplus is reported in the value and not carried over, so one impression completes a
        // bundle at most once, however large it is.
        sums[bundle] = 0;
    }
    return completed;
}

namespace {
using framework::TarvoDebug;
namespace Debug = framework::TarvoDebugExtensions;

// Only the address matters: it identifies the subscription, so `Reset` can remove what
// `Initialize` added.
const char kAdsBundleKey = 0;

PlayerProgress* SaveGame() {
    if (!GameContext::Instance || !GameContext::Instance->PlayerProgressService) return nullptr;
    return GameContext::Instance->PlayerProgressService->Progress.get();
}

std::string SumsText(const RevenueBundles& bundles) {
    std::string text;
    for (int bundle = 0; bundle < RevenueBundles::kCount; ++bundle)
        text += std::string(bundle ? ", " : "") + RevenueBundles::kNames[bundle] + " " +
                std::to_string(bundles.sums[bundle]);
    return text;
}
}  // namespace

void AdsBundleAnalytic::Initialize() {
    if (initialized) return;
    // With no save game the default thresholds and zero sums stay. Loading comes before
    // subscribing, so the first impression adds to the saved sums.
    if (PlayerProgress* progress = SaveGame()) {
        for (int bundle = 0; bundle < RevenueBundles::kCount; ++bundle) {
            bundles.thresholds[bundle] = progress->AdsBundleData.GetValue(RevenueBundles::kNames[bundle]);
            bundles.sums[bundle] = progress->AdsBundleSave.GetValue(RevenueBundles::kNames[bundle]);
        }
    }
    Debug::Log(TarvoDebug::Analytics, "Ads bundles at start: " + SumsText(bundles));
    AdsManager::OnAdImpression.Add(static_cast<engine::Tracked*>(nullptr), &kAdsBundleKey, CheckRevenue);
    initialized = true;
}

void AdsBundleAnalytic::CheckRevenue(const ads::AdMetadata& impression) {
    // Banners earn too little per impression to be worth reporting.
    if (impression.type == ads::AdType::Banner) return;
    Debug::Log(TarvoDebug::Analytics, "Ad revenue: " + impression.network + " " +
                                          std::string(ads::AdTypeName(impression.type)) + " " +
                                          std::to_string(impression.revenue));
    for (const RevenueBundles::Completed& completed : bundles.Add(impression.revenue))
        GameAnalytics::SendAdsBundleEvent(RevenueBundles::kNames[completed.bundle],
                                          {{"currency", std::string("USD")}, {"value", completed.value}});
    // Written after every counted impression, not only completed bundles, so that partial sums are
    // kept too.
    if (PlayerProgress* progress = SaveGame())
        for (int bundle = 0; bundle < RevenueBundles::kCount; ++bundle)
            progress->AdsBundleSave.SetValue(RevenueBundles::kNames[bundle], bundles.sums[bundle]);
    Debug::Log(TarvoDebug::Analytics, "Ads bundles: " + SumsText(bundles));
}

void AdsBundleAnalytic::Reset() {
    AdsManager::OnAdImpression.Remove(static_cast<engine::Tracked*>(nullptr), &kAdsBundleKey);
    // Thresholds return to their defaults as well. The save game is untouched, so the next
    // `Initialize` reads its sums again.
    bundles = {};
    initialized = false;
}
