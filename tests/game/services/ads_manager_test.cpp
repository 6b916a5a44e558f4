/*
 * Checks the rules AdsManager keeps between the game's requests and the ad service, using a
 * LocalMediationManager whose cards move on when the test calls Advance, Close or Fail. A request
 * either puts a card up, joins the one already showing, or is refused, and a refusal is answered
 * on the next frame, so tests must run Frames before they look for it. While a card is up,
 * AdsInterop reports it and the master audio bus is muted. The last test reaches the same rules
 * through InterstitialAdsOffer, which is asked on a scene switch.
 */
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_bus.h"
#include "engine/storage/preferences.h"
#include "framework/framework_test.h"
#include "framework/scenes/ads_interop.h"
#include "game/services/interstitial_ads_offer.h"
#include "packages/ads/local_mediation_manager.h"

namespace {

using ads::AdType;

// AdsManager and the master audio bus are shared by the whole process, so they are put back both
// before and after a test; a test that stops halfway would otherwise leave the next one muted or
// with a card up.
class AdsManagerTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        AdsManager::Reset();
        engine::AudioBus::Master().ResetLevels();
    }
    void TearDown() override {
        AdsManager::Reset();
        engine::AudioBus::Master().ResetLevels();
        FrameworkTest::TearDown();
    }
    // Hands a new local service to AdsManager and returns a reference for driving its cards.
    // AdsManager owns the service from then on, so drop the reference before the next Reset or
    // Create. The interstitial interval is restarted last, and with fill an interstitial can be
    // shown right after.
    ads::LocalMediationManager& Create(ads::LocalAdsSettings settings = {}) {
        auto manager = std::make_unique<ads::LocalMediationManager>(settings);
        ads::LocalMediationManager& local = *manager;
        AdsManager::AwakeManager(std::move(manager));
        local.RestartInterstitialInterval();
        return local;
    }
    // Interstitials have no fill by default, so a test that needs one on screen must ask for it
    // here.
    static ads::LocalAdsSettings WithInterstitials() {
        ads::LocalAdsSettings settings;
        settings.interstitial_fill = true;
        return settings;
    }
    /// Counts the outcomes of one rewarded request.
    struct Outcome {
        // Counters rather than flags, so that a callback called twice is seen.
        int success = 0, fail = 0;
        // The callbacks hold a pointer to this Outcome, so it must stay in place until the request
        // has been answered.
        AdsManager::Action Success() {
            return [this] { ++success; };
        }
        AdsManager::Action Fail() {
            return [this] { ++fail; };
        }
    };
};

// Takes one request through each ending and checks that it gets one callback in all, that the card
// and the mute go away, and that no callback is left waiting.
TEST_F(AdsManagerTest, EveryRewardedRequestEndsInExactlyOneOutcome) {
    enum class Ending { Completes, ClosedEarly, Fails, NoFill };
    struct Case {
        Ending ending;
        int success, fail;
    };
    for (Case c : {Case{Ending::Completes, 1, 0}, Case{Ending::ClosedEarly, 0, 1}, Case{Ending::Fails, 0, 1},
                   Case{Ending::NoFill, 0, 1}}) {
        AdsManager::Reset();
        // AdsInterop keeps its own fullscreen state apart from AdsManager, so each pass clears
        // both.
        framework::AdsInterop::Reset();
        ads::LocalAdsSettings settings;
        settings.rewarded_fill = c.ending != Ending::NoFill;
        ads::LocalMediationManager& local = Create(settings);
        Outcome outcome;
        const bool shown = AdsManager::TryShowRewardedVideoAd(outcome.Success(), outcome.Fail());
        EXPECT_EQ(shown, c.ending != Ending::NoFill);
        // When a card is shown this holds as well, since nothing has ended yet.
        EXPECT_EQ(outcome.fail, 0) << "a refusal is answered on the next frame, not inside the request";
        if (shown) {
            EXPECT_EQ(local.Showing(), AdType::Rewarded);
            EXPECT_TRUE(framework::AdsInterop::isFullscreenAdVisible());
            EXPECT_TRUE(engine::AudioBus::Master().muted) << "the game falls silent under the card";
        }
        switch (c.ending) {
            case Ending::Completes:
                // The default reward comes at 3 seconds: nothing at 2.9, success at 3.1.
                local.Advance(2.9);
                EXPECT_EQ(outcome.success, 0);
                local.Advance(0.2);
                EXPECT_EQ(outcome.success, 1);
                EXPECT_TRUE(framework::AdsInterop::isFullscreenAdVisible()) << "the card stays until it closes";
                local.Advance(local.Settings().reward_close_seconds);
                break;
            case Ending::ClosedEarly:
                local.Advance(1);
                // One second is short of the reward, so closing now counts as a failure.
                local.Close();
                break;
            case Ending::Fails:
                local.Fail("renderer lost");
                break;
            case Ending::NoFill:
                break;
        }
        // The frames deliver the refusal of the case without fill; the ten further seconds would
        // bring out a late second answer in the other cases.
        Frames(3, 0.02);
        local.Advance(10);
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.fail, c.fail);
        EXPECT_FALSE(local.Showing());
        EXPECT_FALSE(framework::AdsInterop::isFullscreenAdVisible());
        EXPECT_FALSE(engine::AudioBus::Master().muted);
        EXPECT_EQ(AdsManager::PendingRewardedCallbacks(), 0);
    }
}

// A second request made while the rewarded card is up opens no new card. It is accepted, its
// callbacks join the first caller's, and both get the one reward.
TEST_F(AdsManagerTest, CallersWaitingOnOneRewardedAdShareItsOutcome) {
    ads::LocalMediationManager& local = Create();
    Outcome first, second;
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(first.Success(), first.Fail()));
    EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd(second.Success(), second.Fail()));
    local.Advance(3);
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(second.success, 1);
    // After exactly 3 seconds the reward is given but the card is still up, so this close comes
    // after the success and must not count as a failure.
    local.Close();
    EXPECT_EQ(first.fail + second.fail, 0) << "closing after the reward calls no fail callback";
}

// An interstitial gives no reward, so a rewarded request accepted while one is showing can only
// fail, whether the interstitial closes or breaks off.
TEST_F(AdsManagerTest, RewardedRequestsJoiningAnInterstitialFailWhenItEnds) {
    for (bool closes : {true, false}) {
        AdsManager::Reset();
        framework::AdsInterop::Reset();
        ads::LocalMediationManager& local = Create(WithInterstitials());
        ASSERT_TRUE(AdsManager::ShowInterstitial(false));
        Outcome outcome;
        EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd(outcome.Success(), outcome.Fail()));
        if (closes)
            local.Close();
        else
            local.Fail("lost");
        EXPECT_EQ(outcome.fail, 1);
        EXPECT_EQ(outcome.success, 0);
        EXPECT_EQ(AdsManager::PendingRewardedCallbacks(), 0);
        // A later rewarded ad answers only its own caller.
        Outcome later;
        // If the earlier callbacks were still waiting, this ad's reward would call them too and
        // outcome.success would become 1.
        ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(later.Success(), later.Fail()));
        local.Advance(5);
        EXPECT_EQ(later.success, 1);
        EXPECT_EQ(outcome.success, 0);
        EXPECT_EQ(outcome.fail, 1);
    }
}

// Even when no ad can be shown, the closed event comes, so a caller that waits for it before going
// on is not stuck. It comes a frame later, which gives the caller time to return from
// ShowInterstitial first.
TEST_F(AdsManagerTest, InterstitialHasNoFillByDefaultAndItsClosedEventComesNextFrame) {
    Create();
    int closed = 0;
    AdsManager::OnInterstitialClosed.Add(static_cast<engine::Tracked*>(nullptr), &closed, [&] { ++closed; });
    EXPECT_FALSE(AdsManager::ShowInterstitial(false));
    EXPECT_EQ(closed, 0);
    Frames(1, 0.02);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdsManager::IsAdReady(AdType::Banner));
    EXPECT_FALSE(AdsManager::IsInterstitialReady());
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

TEST_F(AdsManagerTest, ShowWhileAFullscreenAdIsUpIsAbsorbedAndClosedWithIt) {
    testing_support::ExpectErrors(1);
    ads::LocalMediationManager& local = Create(WithInterstitials());
    int closed = 0;
    AdsManager::OnInterstitialClosed.Add(static_cast<engine::Tracked*>(nullptr), &closed, [&] { ++closed; });
    ASSERT_TRUE(AdsManager::ShowInterstitial(false));
    // True here means that a fullscreen ad is up, not that a new one opened. The extra request
    // gives no closed event of its own.
    EXPECT_TRUE(AdsManager::ShowInterstitial(true));
    Frames(2, 0.02);
    EXPECT_EQ(closed, 0);
    local.Advance(local.Settings().interstitial_seconds);
    EXPECT_EQ(closed, 1);
    Frames(2, 0.02);
    // The two further frames show that no delayed second event follows.
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsManagerTest, RequestsWithoutAServiceAreRefusedOnTheNextFrame) {
    testing_support::ExpectErrors(3);
    // A null manager stands for a device without an ad service.
    AdsManager::AwakeManager(nullptr);
    Outcome outcome;
    int closed = 0;
    AdsManager::OnInterstitialClosed.Add(static_cast<engine::Tracked*>(nullptr), &closed, [&] { ++closed; });
    EXPECT_FALSE(AdsManager::TryShowRewardedVideoAd(outcome.Success(), outcome.Fail()));
    AdsManager::ShowInterstitial();
    // The counters never go below 0, so a sum of 0 shows that neither callback ran inside its
    // request.
    EXPECT_EQ(outcome.fail + closed, 0);
    Frames(1, 0.02);
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(AdsManager::Show(AdType::Banner)) << "a banner request never reaches the fullscreen rules";
}

// The name is kept per ad type and replaced at each impression. It is empty until the first one.
TEST_F(AdsManagerTest, RemembersTheNetworkOfTheLastImpression) {
    ads::LocalAdsSettings settings;
    settings.network = "Cards";
    ads::LocalMediationManager& local = Create(settings);
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "");
    AdsManager::ShowRewardedVideoAd();
    Frames(1, 0.02);
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "Cards");
    // Raises an impression by hand. Its third value is put in brackets after the network, giving
    // Other(c42); the local card's own impression above left the bare name.
    local.onImpression({AdType::Rewarded, "Other", "c42"});
    EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "Other(c42)");
    // The same text is written to Preferences, under a key that ends with the ad type.
    EXPECT_EQ(engine::Preferences::GetString("LastActiveNetworkRewarded"), "Other(c42)");
}

TEST_F(AdsManagerTest, BannerShowsOnlyWithFill) {
    for (bool fill : {false, true}) {
        AdsManager::Reset();
        ads::LocalAdsSettings settings;
        settings.banner_fill = fill;
        Create(settings);
        int shown = 0;
        AdsManager::OnBannerShown.Add(static_cast<engine::Tracked*>(nullptr), &shown, [&] { ++shown; });
        AdsManager::SetBannerActiveInternal(true);
        Frames(1, 0.02);
        // The shown event comes once with or without fill, so it does not tell whether a banner is
        // there. Readiness and the recorded network do.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(AdsManager::IsAdReady(AdType::Banner), fill);
        EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Banner).empty(), !fill);
    }
}

}  // namespace

// The first name given to the offer is the scene being left, the second the one being entered.
// Without a loaded interstitial the switch is skipped at once, so it does not wait for an ad that
// cannot come.
TEST_F(AdsManagerTest, TheInterstitialBetweenScenesShowsOnlyWhenOneIsLoadedAndNotAfterBootOrRating) {
    InterstitialAdsOffer offer;
    Create();
    EXPECT_FALSE(offer.CanBeShown("MainMenu", "one gridmap"));
    EXPECT_EQ(offer.TryShow("MainMenu", "one gridmap"), framework::OfferReply::Skipped);
    EXPECT_FALSE(framework::AdsInterop::isFullscreenAdVisible());

    // Replaces the service without fill by one with it, so a refusal in the next loop comes from
    // the scene being left and not from a missing ad.
    ads::LocalMediationManager& local = Create(WithInterstitials());
    for (const char* left : {"InitScene", "RateMeScene"}) EXPECT_FALSE(offer.CanBeShown(left, "MainMenu")) << left;
    EXPECT_TRUE(offer.CanBeShown("MainMenu", "one gridmap"));
    EXPECT_EQ(offer.TryShow("MainMenu", "one gridmap"), framework::OfferReply::ShowWithAds);
    EXPECT_TRUE(framework::AdsInterop::isFullscreenAdVisible());
    // A switch that starts while that ad is still up waits for it too.
    testing_support::ExpectErrors(1);
    // This call finds the first ad still up, logs the expected error and is absorbed. The answer
    // is still ShowWithAds, since skipping would let the switch run under a visible card.
    EXPECT_EQ(offer.TryShow("one gridmap", "MainMenu"), framework::OfferReply::ShowWithAds);
    local.Advance(local.Settings().interstitial_seconds);
    EXPECT_FALSE(framework::AdsInterop::isFullscreenAdVisible());
}
