/*
 * Drives AttributionProvider from settings to initialisation against a local back end that writes
 * its calls to files, then reads those files back as JSON lines. Two records are checked: the
 * attribution file holds the calls made to the service, and the analytics file holds the tracker
 * events that tell how far the start got. The provider, AdsManager and the back-end registry are
 * static state, so the fixture clears them around each test. Ads matter twice here: starting them
 * announces that attribution may be initialised, and showing one produces revenue to forward.
 */
#include "game/services/attribution_provider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/object.h"
#include "framework/framework_test.h"
#include "game/services/ads_manager.h"
#include "game/services/json_lines.h"
#include "packages/ads/local_mediation_manager.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

using nlohmann::json;

using testing_support::ReadJsonLines;

class AttributionTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        AttributionProvider::Reset();
        AdsManager::Reset();
        // The folder is chosen before this line because the back end is built on ownFolder. The
        // registry gets a bare pointer while the fixture keeps ownership, so TearDown clears the
        // registry while `local` is still alive.
        local = std::make_unique<backend::LocalMobileBackend>(backend::LocalBackendSettings{}, ownFolder);
        backend::BackendRegistry::Register(backend::BackendRegistry::kLocal, local.get());
    }
    void TearDown() override {
        AttributionProvider::Reset();
        AdsManager::Reset();
        backend::BackendRegistry::Clear();
        FrameworkTest::TearDown();
    }
    ads::LocalMediationManager& StartAds(double revenue = 0) {
        ads::LocalAdsSettings settings;
        settings.impression_revenue = revenue;
        auto manager = std::make_unique<ads::LocalMediationManager>(settings);
        // The reference is taken before the move, since `manager` is empty afterwards. The object
        // itself stays where it is, so the reference holds for as long as AdsManager keeps that
        // manager.
        ads::LocalMediationManager& cards = *manager;
        AdsManager::AwakeManager(std::move(manager));
        return cards;
    }
    std::vector<std::string> AttributionCalls() const {
        return testing_support::EventNames(local->AttributionFile().Path());
    }
    /// The stage status of every tracker event, in order.
    std::vector<std::string> TrackedStages() const {
        std::vector<std::string> stages;
        for (const json& line : ReadJsonLines(local->AnalyticsFile().Path())) {
            // Each line of the analytics file must be a tracker event, so an analytics event of
            // another kind fails the calling test here as well.
            EXPECT_EQ(line.at("event"), AttributionProvider::kTrackerEvent);
            for (const json& parameter : line.at("parameters"))
                if (parameter.at("name") == "stage_status") stages.push_back(parameter.at("text"));
        }
        return stages;
    }
    std::unique_ptr<backend::LocalMobileBackend> local;
};

TEST_F(AttributionTest, ReadyOnceTheAdsHaveStartedAndConnectsWithEveryStageTracked) {
    AttributionSettings settings;
    settings.isIrldEnabled = true;
    settings.sendAttributionInfo = true;
    settings.sendInstallerName = true;
    AttributionProvider::SetSettings(settings);
    AttributionProvider::Subscribe();
    int ready = 0, initialized = 0;
    // With no tracked owner, the counter's address serves as the handler's key. The lambda writes
    // to a local of this test, so it must not run after the body returns.
    AttributionProvider::OnAttributionReadyForInit.Add(static_cast<engine::Tracked*>(nullptr), &ready,
                                                       [&] { ++ready; });
    AttributionProvider::OnInitialized.Add(static_cast<engine::Tracked*>(nullptr), &initialized,
                                           [&] { ++initialized; });
    StartAds(0.04);
    EXPECT_EQ(ready, 1);
    StartAds(0.04);
    EXPECT_EQ(ready, 1) << "the announcement is made once";

    AttributionProvider::InitAttribution();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(AttributionProvider::IsInitialized());
    EXPECT_EQ(TrackedStages(), (std::vector<std::string>{"start", "success"}));
    // Both the set of calls and their order are checked: the instance comes first, consent before
    // the connection, and the two optional requests after it.
    EXPECT_EQ(AttributionCalls(),
              (std::vector<std::string>{"instance", "opt_in", "connect", "attribution_info", "installer_name"}));
    EXPECT_TRUE(engine::FindByName(AttributionProvider::kCallbackObject));

    // Revenue is forwarded from now on.
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd([] {}, [] {}));
    Frames(2, 0.02);
    const std::vector<json> calls = ReadJsonLines(local->AttributionFile().Path());
    ASSERT_EQ(calls.back().at("event"), "ad_revenue");
    // This is the impression revenue handed to StartAds, arriving unchanged as the third parameter
    // of the last recorded call.
    EXPECT_EQ(calls.back().at("parameters")[2]["number"], 0.04);
}

TEST_F(AttributionTest, TheAccountKeyReachesTheServiceButNoRecord) {
    const std::string key = "k3y-of-the-account";
    AttributionSettings settings;
    settings.androidKey = key;
    AttributionProvider::SetSettings(settings);
    AttributionProvider::InitAttribution();
    ASSERT_TRUE(AttributionProvider::IsInitialized());
    // Both files are searched as raw text, so the key would be found in whatever field or nesting
    // it was written.
    for (const std::string& path : {local->AttributionFile().Path(), local->AnalyticsFile().Path()}) {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(key), std::string::npos) << path;
    }
    const json instance = ReadJsonLines(local->AttributionFile().Path()).front();
    ASSERT_EQ(instance.at("event"), "instance");
    EXPECT_EQ(instance.at("parameters")[0]["name"], "app_key");
    EXPECT_EQ(instance.at("parameters")[0]["flag"], true) << "the record says a key was given";
}

TEST_F(AttributionTest, UnreadableSettingsFailTheInitialisationWithoutThrowing) {
    std::filesystem::create_directories(ownFolder + "/settings");
    // SetSettings is not called in this test, so the provider has to load this file, and parsing
    // it fails at the unfinished object.
    std::ofstream(ownFolder + "/settings/attribution.json") << "{broken";
    int failed = 0;
    AttributionProvider::OnInitializedFailed.Add(static_cast<engine::Tracked*>(nullptr), &failed, [&] { ++failed; });
    testing_support::ExpectErrors(1);
    AttributionProvider::InitAttribution();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(AttributionProvider::IsInitialized());
    // The start is tracked before the settings are found unreadable, so the stages read start,
    // then fail, and the service itself receives no call. Asking for Settings() directly still
    // throws; InitAttribution turns the same failure into an event.
    EXPECT_EQ(TrackedStages(), (std::vector<std::string>{"start", "fail"}));
    EXPECT_TRUE(AttributionCalls().empty());
    EXPECT_THROW(AttributionProvider::Settings(), std::runtime_error);
}

}  // namespace
