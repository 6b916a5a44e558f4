#include <memory>

#include "content/settings/project_settings.h"
#include "engine/scene/resources.h"
#include "framework/core/channel_log.h"
#include "framework/core/tarvo_settings.h"
#include "framework/framework_test.h"

using namespace framework;

class SettingsTest : public testing_support::FrameworkTest {
protected:
    void TearDown() override {
        engine::Resources::Register<TarvoSettingsData>("ProjectSettings", [] { return nullptr; });
        engine::Resources::Unload("ProjectSettings");
        FrameworkTest::TearDown();
    }
    static void ShipSettings(std::string json) {
        engine::Resources::Register<TarvoSettingsData>("ProjectSettings", [json] {
            auto settings = std::make_shared<TarvoSettingsData>();
            engine::FromJson(json, *settings);
            return settings;
        });
        TarvoSettings::Forget();
    }
};

TEST_F(SettingsTest, MissingKeysKeepTheirDefaultsAndTheStartUpSwitchFollowsTheFile) {
    ShipSettings(R"({"first_scene_name": "Garage", "static_awake_initialization": false,
                     "available_languages": [10, 30, 14], "locale_text_format": 1})");
    EXPECT_TRUE(AwakeStatic::Enabled());  // a hook that runs before the settings are read still runs
    const TarvoSettingsData& settings = TarvoSettings::Settings();
    EXPECT_EQ(settings.first_scene_name, "Garage");
    EXPECT_EQ(settings.transition_duration, 0.5f);
    EXPECT_EQ(settings.available_languages,
              (std::vector<Language>{Language::English, Language::Russian, Language::French}));
    EXPECT_EQ(settings.locale_text_format, TextFormat::JsonSingleRoot);
    EXPECT_EQ(settings.audio_groups.at(AudioGroupSettings::MUSIC).volume_multiplier, 0.3f);
    EXPECT_FALSE(AwakeStatic::Enabled());
    EXPECT_THROW(AwakeStatic::Done("a hook"), AwakeStatic::SkipAwakeStatic);
}

TEST_F(SettingsTest, AssetsVersionAndVersionNumbers) {
    struct Case {
        const char* text;
        uint32_t number;
    };
    for (Case c : {Case{"1.3.0", 130}, Case{"2.4.1", 241}, Case{"", 1}, Case{"beta", 1}, Case{"v10-2", 102},
                   Case{"99999999999", 1}})
        EXPECT_EQ(ConstSettings::GetVersionNumber(c.text), c.number) << c.text;

    TarvoSettingsData settings;
    EXPECT_EQ(settings.global_assets_version(), 1u);
    EXPECT_EQ(settings.global_assets_version_folder(), "");
    settings.custom_global_assets_version = 0;
    EXPECT_EQ(settings.global_assets_version(), ConstSettings::GetVersionNumber(ConstSettings::ApplicationVersion()));
    settings.custom_global_assets_version = 7;
    EXPECT_EQ(settings.global_assets_version_folder(), "7");
}

TEST_F(SettingsTest, PathsForLocalAndRemoteLanguages) {
    ShipSettings(R"({"global_bundle_storage_path": "https://cdn.example/a/b/c/", "localized_local_storage": [30]})");
    PathInfo remote{"main", ".txt"};
    EXPECT_EQ(remote.PathResource(Language::English, true, false), "https://cdn.example/a/b/c/english.txt");
    EXPECT_TRUE(remote.IsHttps(Language::English, true));
    // A local-storage language is read from the last folder of the root, as a resource.
    EXPECT_EQ(remote.PathResource(Language::Russian, true, false), "c/russian.txt");
    EXPECT_FALSE(remote.IsHttps(Language::Russian, true));
    EXPECT_EQ(PathInfo("text/", "").PathResource(Language::English, true, false), "text/english");
    EXPECT_EQ(PathInfo("", "tail").PathResource(Language::None, true, true), "tail");
    EXPECT_EQ(AudioGroupSettings::GetDefaultNameGroup(1), "VOICE");
    EXPECT_EQ(AudioGroupSettings::GetDefaultNameGroup(5), "Id 5");
}

TEST_F(SettingsTest, ChannelsFollowTheirRuleUnlessForced) {
    using namespace TarvoDebugExtensions;
    ShipSettings(R"({"scene_loader_debug": true})");
    EXPECT_EQ(GetTag(TarvoDebug::SceneLoader), "Tarvo SceneLoader ► ");
    EXPECT_TRUE(IsEnabled(TarvoDebug::SceneLoader));
    EXPECT_FALSE(IsEnabled(TarvoDebug::Audio));
    EXPECT_FALSE(IsEnabled(TarvoDebug::Analytics));
    SetEnabled(TarvoDebug::SceneLoader, false);
    EXPECT_FALSE(IsEnabled(TarvoDebug::SceneLoader));
    SetAllFromToggle(true);
    EXPECT_TRUE(IsEnabled(TarvoDebug::Analytics));
    SetAllFromToggle(false);
    EXPECT_TRUE(IsEnabled(TarvoDebug::SceneLoader));
    EXPECT_FALSE(IsEnabled(TarvoDebug::Analytics));

    testing_support::ExpectErrors(1);
    Error(TarvoDebug::Localization, "lost");
    EXPECT_EQ(testing_support::ErrorLines().at(0), "Tarvo Localization ► lost");
}

TEST_F(SettingsTest, TheShippedSettingsSelectATextFormat) {
    content::RegisterProjectSettings();
    TarvoSettings::Forget();
    const TarvoSettingsData& settings = TarvoSettings::Settings();
    EXPECT_NE(settings.locale_text_format, TextFormat::none);
    EXPECT_EQ(settings.available_languages, (std::vector<Language>{Language::English, Language::Russian}));
}
