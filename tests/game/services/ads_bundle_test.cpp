/*
 * Follows ad revenue from an impression to a logged event. The first tests feed amounts straight
 * into RevenueBundles. The fixture test takes the whole path: a rewarded card shown through
 * AdsManager raises an impression, AdsBundleAnalytic adds its revenue to the running sums, and a
 * sum that passes its threshold becomes an event in the local analytics file, which the test reads
 * back. AdsManager and AdsBundleAnalytic are used through static calls and keep their state, so
 * the fixture resets both.
 */
#include "game/services/ads_bundle_analytic.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/framework_test.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_backend.h"
#include "game/services/analytics_manager.h"
#include "game/services/local_analytics_test.h"
#include "packages/ads/local_mediation_manager.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

TEST(RevenueBundles, EachBundleCountsOnItsOwnAndStartsAgainWhenReported) {
    // 0.05 a time: the thresholds lie just above 0.1, 0.2 and 0.3, so the bundles fill at the 3rd, 5th and 7th.
    struct Sent {
        int impression, bundle;
        double value;
    };
    // The reported value is the whole sum, and what lies above the threshold is not carried over:
    // bundle 0 reports 0.15 at the 3rd impression and starts again from 0. Had the extra 0.05 been
    // kept, it would fill at the 5th instead of the 6th.
    const std::vector<Sent> expected = {{3, 0, 0.15}, {5, 1, 0.25},  {6, 0, 0.15},  {7, 2, 0.35},
                                        {9, 0, 0.15}, {10, 1, 0.25}, {12, 0, 0.15}, {14, 2, 0.35}};
    RevenueBundles bundles;
    std::vector<Sent> sent;
    // Up to the 14th, no impression fills two bundles at once; the 15th would fill bundles 0 and
    // 1, and the expected list would then depend on their order within one call.
    for (int impression = 1; impression <= 14; ++impression)
        for (const RevenueBundles::Completed& completed : bundles.Add(0.05))
            sent.push_back({impression, completed.bundle, completed.value});
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].impression, expected[i].impression) << i;
        EXPECT_EQ(sent[i].bundle, expected[i].bundle) << i;
        // Repeated additions of 0.05 round in binary, so the sums are compared with a tolerance.
        EXPECT_NEAR(sent[i].value, expected[i].value, 1e-9) << i;
    }
}

TEST(RevenueBundles, ALargeImpressionFillsEveryBundleAndAZeroThresholdFillsOnEachImpression) {
    RevenueBundles bundles;
    std::vector<RevenueBundles::Completed> all = bundles.Add(0.35);
    ASSERT_EQ(all.size(), 3u);
    for (int bundle = 0; bundle < 3; ++bundle) {
        EXPECT_EQ(all[bundle].bundle, bundle);
        // A single addition to 0 does not round, so the exact comparison holds.
        EXPECT_EQ(all[bundle].value, 0.35);
        EXPECT_EQ(bundles.sums[bundle], 0);
    }
    // A bundle missing from the save game reads as threshold 0.
    RevenueBundles missing;
    missing.thresholds[1] = 0;
    // With 0.01 added, each sum stands at 0.05, below the thresholds of bundles 0 and 2, so the
    // zero threshold alone completes.
    missing.sums = {0.04, 0.04, 0.04};
    std::vector<RevenueBundles::Completed> once = missing.Add(0.01);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0].bundle, 1);
    EXPECT_NEAR(missing.sums[0], 0.05, 1e-12) << "sums carried over from the last run count on";
}

class AdsBundleTest : public testing_support::LocalAnalyticsTest {
protected:
    void SetUp() override {
        LocalAnalyticsTest::SetUp();
        // With the back end resolved as available, events go straight to the file instead of
        // waiting.
        backend::BackendDependencies::Resolve(true);
    }
    void Clean() override {
        AdsBundleAnalytic::Reset();
        AdsManager::Reset();
        LocalAnalyticsTest::Clean();
    }
    std::vector<std::string> EventNames() const { return testing_support::EventNames(local->AnalyticsFile().Path()); }
};

TEST_F(AdsBundleTest, RewardedCardsEarnBundlesButOnlyOnceCountingHasStarted) {
    ads::LocalAdsSettings settings;
    settings.impression_revenue = 0.11;
    settings.banner_fill = true;
    auto manager = std::make_unique<ads::LocalMediationManager>(settings);
    // Taken before the move: AdsManager owns the manager afterwards, and the test still needs to
    // drive its cards.
    ads::LocalMediationManager& cards = *manager;
    AdsManager::AwakeManager(std::move(manager));
    // Plays one card through its reward and its closing. A failed ASSERT in here leaves the
    // lambda, not the test.
    auto watch = [&] {
        ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd([] {}, [] {}));
        Frames(2, 0.02);
        cards.Advance(settings.rewarded_seconds + settings.reward_close_seconds);
        Frames(2, 0.02);
    };
    watch();
    EXPECT_TRUE(EventNames().empty()) << "an impression before initialisation is not counted";

    AdsBundleAnalytic::Initialize();
    AdsBundleAnalytic::Initialize();  // the second call changes nothing: one subscription
    cards.Banner().SetActive(true);
    Frames(2, 0.02);
    EXPECT_EQ(AdsBundleAnalytic::Bundles().sums[0], 0) << "banners are not counted";
    watch();
    // Bundle 1 shows the count, because 0.11 already fills bundle 0 and empties it. Two
    // subscriptions would add 0.22, which would fill and empty bundle 1 as well.
    EXPECT_EQ(AdsBundleAnalytic::Bundles().sums[1], 0.11) << "one subscription, counted once";
    watch();
    watch();
    // 0.11 passes the first threshold at once, the second at two impressions and the third at three.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ads_ad_bundle_1", "ads_ad_bundle_1", "ads_ad_bundle_2",
                                                      "ads_ad_bundle_1", "ads_ad_bundle_3"}));
    // The first line of the file is the first bundle's event, named with a 1 for index 0, so its
    // value is a single impression's revenue.
    const nlohmann::json parameters =
        testing_support::ReadJsonLines(local->AnalyticsFile().Path()).front().at("parameters");
    ASSERT_EQ(parameters.size(), 2u) << parameters;
    EXPECT_EQ(parameters[0]["name"], "currency");
    EXPECT_EQ(parameters[0]["text"], "USD");
    EXPECT_EQ(parameters[1]["name"], "value");
    EXPECT_EQ(parameters[1]["number"].get<double>(), 0.11);
}

}  // namespace
