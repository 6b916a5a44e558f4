/*
 * Checks two kinds of device analytics. The audio tests are plain calls that sort volumes into
 * ranges and turn a device reading into a status. The device information tests run the reporter
 * component against a local back end and count the events in its analytics file. A mark in the
 * engine's preferences makes the report a single one per installation, so the fixture wipes the
 * preferences before and after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/storage/preferences.h"
#include "framework/framework_test.h"
#include "game/services/audio_analytics_helper.h"
#include "game/services/device_info_analytics.h"
#include "game/services/json_lines.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

TEST(AudioAnalytics, VolumesFallIntoFourRanges) {
    struct Case {
        float volume;
        AudioVolumeRange range;
    };
    // The limits belong to the lower range: 0.33 is still Low and 0.66 still Medium, while 0.01 is
    // already Low rather than Off. Values outside 0 to 1 fall into the nearest end range instead
    // of being refused.
    for (Case c :
         {Case{-1, AudioVolumeRange::Off}, Case{0.005f, AudioVolumeRange::Off}, Case{0.01f, AudioVolumeRange::Low},
          Case{0.2f, AudioVolumeRange::Low}, Case{0.33f, AudioVolumeRange::Low}, Case{0.5f, AudioVolumeRange::Medium},
          Case{0.66f, AudioVolumeRange::Medium}, Case{0.9f, AudioVolumeRange::High},
          Case{1.5f, AudioVolumeRange::High}})
        EXPECT_EQ(AudioAnalyticsHelper::GetAudioVolumeRange(c.volume), c.range) << c.volume;
}

TEST(AudioAnalytics, StatusFollowsWhatTheDeviceReports) {
    struct Case {
        std::optional<DeviceAudio> device;
        AudioFetchResult result;
        RingerModeType ringer;
        AudioVolumeRange deviceRange;
    };
    // A reading holds the ringer mode, the current volume and the maximum. The range comes from
    // their quotient: 5 of 10 is 0.5 and so Medium, 15 of 15 is 1 and so High. A volume of 4 with
    // a maximum of 0 has no quotient and gives RuntimeError; no reading at all gives InitError.
    // Both failures report the device's range as Off.
    const Case cases[] = {
        {std::nullopt, AudioFetchResult::InitError, RingerModeType::Normal, AudioVolumeRange::Off},
        // A muted media stream is Off without asking for its maximum, even a broken one.
        {DeviceAudio{RingerModeType::Silent, 0, 0}, AudioFetchResult::Success, RingerModeType::Silent,
         AudioVolumeRange::Off},
        {DeviceAudio{RingerModeType::Normal, 4, 0}, AudioFetchResult::RuntimeError, RingerModeType::Normal,
         AudioVolumeRange::Off},
        {DeviceAudio{RingerModeType::Vibrate, 5, 10}, AudioFetchResult::Success, RingerModeType::Vibrate,
         AudioVolumeRange::Medium},
        {DeviceAudio{RingerModeType::Normal, 15, 15}, AudioFetchResult::Success, RingerModeType::Normal,
         AudioVolumeRange::High},
    };
    for (const Case& c : cases) {
        const AudioStatus status = AudioAnalyticsHelper::StatusFromDevice(c.device, 0.2f);
        EXPECT_EQ(status.Result, c.result);
        EXPECT_EQ(status.RingerMode, c.ringer);
        EXPECT_EQ(status.DeviceVolumeRange, c.deviceRange);
        // The game's own volume of 0.2 is Low in each case, so a failed device reading does not
        // cost the other half of the status.
        EXPECT_EQ(status.GameVolumeRange, AudioVolumeRange::Low);
    }
    EXPECT_FALSE(AudioAnalyticsHelper::GetAudioStatusForAnalytics(1).Success()) << "a desktop has no ringer to read";
}

class DeviceInfoTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        engine::Preferences::DeleteAll();
        backend::BackendDependencies::Reset();
        local = std::make_unique<backend::LocalMobileBackend>(backend::LocalBackendSettings{}, ownFolder);
        backend::BackendRegistry::Register(backend::BackendRegistry::kLocal, local.get());
    }
    void TearDown() override {
        backend::BackendRegistry::Clear();
        backend::BackendDependencies::Reset();
        engine::Preferences::DeleteAll();
        FrameworkTest::TearDown();
    }
    /// One start of the game: the reporter on its object, the back end's check finishing as `available`.
    void Start(bool available) {
        engine::Object& object = engine::NewObject("device info");
        object.Add<DeviceInfoAnalytics>();
        // The reporter is already on its object when the check finishes, and the frames give it
        // time to act on the result. Resetting the dependencies at the end lets the next Start run
        // a fresh check, as a new launch would.
        backend::BackendDependencies::Check(available);
        Frames(3, 0.02);
        engine::Destroy(object);
        Frames(1, 0.02);
        backend::BackendDependencies::Reset();
    }
    std::vector<nlohmann::json> Events() const { return testing_support::ReadJsonLines(local->AnalyticsFile().Path()); }
    std::unique_ptr<backend::LocalMobileBackend> local;
};

TEST_F(DeviceInfoTest, SentOncePerInstallationAndOnlyWhenTheBackEndIsThere) {
    Start(false);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(engine::Preferences::HasKey(DeviceInfoAnalytics::DEVICE_INFO_SENDED_PREFS_KEY))
        << "an unavailable back end marks nothing, so the next start tries again";

    // The display's own resolution, not the window the game runs in.
    engine::Screen::SetDisplaySize(2560, 1440);
    Start(true);
    engine::Screen::SetDisplaySize(0, 0);
    std::vector<nlohmann::json> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "DeviceInfo");
    const nlohmann::json& parameters = events[0]["parameters"];
    const std::vector<std::string> names = {"RAM", "DeviceModel", "Processor", "GraphicProcessor", "ScreenResolution"};
    ASSERT_EQ(parameters.size(), names.size());
    // The order is part of what is checked, which lets the lines below read the memory at index 0
    // and the resolution at index 4.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(parameters[i]["name"], names[i]);
    EXPECT_GT(parameters[0]["integer"].get<int64_t>(), 0) << "the machine has memory";
    EXPECT_EQ(parameters[4]["text"], "2560x1440");

    Start(true);
    EXPECT_EQ(Events().size(), 1u) << "a later start sends nothing again";
    // This removes the mark that the report was sent, so the next start counts as a new
    // installation.
    engine::Preferences::DeleteAll();
    Start(true);
    EXPECT_EQ(Events().size(), 2u) << "cleared preferences send it anew";
}

}  // namespace
