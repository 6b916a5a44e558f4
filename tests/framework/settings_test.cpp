/*
 * Checks the project settings and what is worked out from them: version numbers, content paths,
 * store links and debug channels. Most tests ship a JSON text through the fixture, which registers
 * it as the settings resource and makes TarvoSettings forget what it had read, so the next reader
 * sees the new values. Paths and channels take their storage root, local languages and switches
 * from those shared settings, so the point in a test at which settings are shipped decides what
 * the later checks see. The last test loads the registered project settings instead of a JSON
 * text.
 */
#include <memory>

#include "content/settings/project_settings.h"
#include "engine/scene/resources.h"
#include "framework/core/channel_log.h"
#include "framework/core/tarvo_settings.h"
#include "framework/framework_test.h"
#include "framework/utils/framework_utils.h"

using namespace framework;

class SettingsTest : public testing_support::FrameworkTest {
protected:
    // The resource registry is static. The loader is replaced by one that yields nothing and the
    // loaded copy is dropped, so a later test does not read this test's JSON.
    void TearDown() override {
        engine::Resources::Register<TarvoSettingsData>("ProjectSettings", [] { return nullptr; });
        engine::Resources::Unload("ProjectSettings");
        FrameworkTest::TearDown();
    }
    static void ShipSettings(std::string json) {
        // The text is captured by value because the loader runs later, after this function has
        // returned. The JSON is laid over a default-built object, which is why a key that is left
        // out keeps its default.
        engine::Resources::Register<TarvoSettingsData>("ProjectSettings", [json] {
            auto settings = std::make_shared<TarvoSettingsData>();
            engine::FromJson(json, *settings);
            return settings;
        });
        // Without this a copy read earlier would go on being served and the new text would never
        // be loaded.
        TarvoSettings::Forget();
    }
};

TEST_F(SettingsTest, MissingKeysKeepTheirDefaultsAndTheStartUpSwitchFollowsTheFile) {
    // Enums are written as numbers: 10, 30 and 14 are English, Russian and French, and text format
    // 1 is JsonSingleRoot. The odd spelling of the bundle key is the field's own and has to match
    // it.
    ShipSettings(R"({"first_scene_name": "Garage", "static_awake_initialization": false,
                     "available_languages": [10, 30, 14], "locale_text_format": 1,
                     "asssetbundle_pathes": [{"prefix": "main", "postfix": "Cars"}], "resized_capture_hotkey": "F11"})");
    // Must stay ahead of the first Settings() call. The file turns the switch off, but that takes
    // effect only once the file has been read.
    EXPECT_TRUE(AwakeStatic::Enabled());  // a hook that runs before the settings are read still runs
    const TarvoSettingsData& settings = TarvoSettings::Settings();
    EXPECT_EQ(settings.first_scene_name, "Garage");
    EXPECT_EQ(settings.transition_duration, 0.5f);
    EXPECT_EQ(settings.available_languages,
              (std::vector<Language>{Language::English, Language::Russian, Language::French}));
    EXPECT_EQ(settings.locale_text_format, TextFormat::JsonSingleRoot);
    EXPECT_EQ(settings.audio_groups.at(AudioGroupSettings::MUSIC).volume_multiplier, 0.3f);
    EXPECT_EQ(settings.asssetbundle_pathes, (std::vector<PathInfo>{PathInfo("main", "Cars")}));
    EXPECT_EQ(settings.resized_capture_hotkey, "F11");
    EXPECT_EQ(TarvoSettingsData{}.resized_capture_hotkey, "F12");
    EXPECT_FALSE(AwakeStatic::Enabled());
    // With the switch off, Done leaves the hook by throwing, so a hook's remaining work is
    // skipped.
    EXPECT_THROW(AwakeStatic::Done("a hook"), AwakeStatic::SkipAwakeStatic);
}

TEST_F(SettingsTest, AssetsVersionAndVersionNumbers) {
    struct Case {
        const char* text;
        uint32_t number;
    };
    // The digits are joined and all else is ignored, so v10-2 gives 102. Text without digits gives
    // 1, and so does a number too large for 32 bits.
    for (Case c : {Case{"1.3.0", 130}, Case{"2.4.1", 241}, Case{"", 1}, Case{"beta", 1}, Case{"v10-2", 102},
                   Case{"99999999999", 1}})
        EXPECT_EQ(ConstSettings::GetVersionNumber(c.text), c.number) << c.text;

    TarvoSettingsData settings;
    // The default version is 1 and adds no folder to a path.
    EXPECT_EQ(settings.global_assets_version(), 1u);
    EXPECT_EQ(settings.global_assets_version_folder(), "");
    // Zero means that the number is taken from the application's own version.
    settings.custom_global_assets_version = 0;
    EXPECT_EQ(settings.global_assets_version(), ConstSettings::GetVersionNumber(ConstSettings::ApplicationVersion()));
    settings.custom_global_assets_version = 7;
    EXPECT_EQ(settings.global_assets_version_folder(), "7");
}

TEST_F(SettingsTest, PathsForLocalAndRemoteLanguages) {
    ShipSettings(R"({"global_bundle_storage_path": "https://cdn.example/a/b/c/", "localized_local_storage": [30]})");
    // The prefix main stands for the global storage root, so the path is that root, the language's
    // name and the tail.
    PathInfo remote{"main", ".txt"};
    EXPECT_EQ(remote.PathResource(Language::English, true, false), "https://cdn.example/a/b/c/english.txt");
    EXPECT_TRUE(remote.IsHttps(Language::English, true));
    // A local-storage language is read from the last folder of the root, as a resource.
    EXPECT_EQ(remote.PathResource(Language::Russian, true, false), "c/russian.txt");
    EXPECT_FALSE(remote.IsHttps(Language::Russian, true));
    EXPECT_FALSE(remote.IsLocal(Language::English, true));
    EXPECT_TRUE(remote.IsLocal(Language::Russian, true));
    // The flag says whether languages kept in local storage count as local. When it is false
    // Russian is treated like any other language and the remote root decides.
    EXPECT_FALSE(remote.IsLocal(Language::Russian, false)) << "local languages not allowed: the root counts";
    // Any other prefix is used as it is. This one is no web address, so the path is local for a
    // language that is not in the local list.
    EXPECT_TRUE(PathInfo("text/", "").IsLocal(Language::English, true));
    EXPECT_EQ(PathInfo("text/", "").PathResource(Language::English, true, false), "text/english");
    EXPECT_EQ(PathInfo("", "tail").PathResource(Language::None, true, true), "tail");
    EXPECT_EQ(AudioGroupSettings::GetDefaultNameGroup(1), "VOICE");
    // An id without a name of its own gets a made-up one instead of an error.
    EXPECT_EQ(AudioGroupSettings::GetDefaultNameGroup(5), "Id 5");
}

TEST_F(SettingsTest, ContentPathsPutTheRootPlatformVersionAndLanguageInOrder) {
    using P = RuntimePlatform;
    struct Folder {
        RuntimePlatform platform;
        const char* name;
    };
    for (Folder f : {Folder{P::Android, "AndroidBundles"}, Folder{P::IPhonePlayer, "iOSBundles"},
                     Folder{P::OSXEditor, "StandaloneOSXBundles"}, Folder{P::WindowsPlayer, "StandaloneWindowsBundles"},
                     Folder{P::LinuxPlayer, "LinuxPlayerBundles"}})
        EXPECT_EQ(PathInfo::GetPlatformFolderName(f.platform), f.name);
    EXPECT_EQ(PathInfo::GetPlatformFolderName(), "AndroidBundles");  // the platform this build takes settings for

    // With an empty global storage there is no root: the local root, platform folder, language and tail.
    PathInfo shared("/tables", false);
    EXPECT_EQ(shared.prefix, "main");
    EXPECT_FALSE(shared.IsUnique());
    // The version 7 is passed but does not show up: a version folder is added only under a root.
    EXPECT_EQ(shared.Path(Language::English, "local", "AndroidBundles", "7", false, true),
              "local/AndroidBundles/english/tables");
    // Left to its defaults, Path uses the data folder as the local root and the platform folder of
    // this build.
    EXPECT_EQ(shared.Path(Language::Russian), engine::Resources::DataFolder() + "/AndroidBundles/russian/tables");
    EXPECT_EQ(shared.ToString(), "/tables");

    ShipSettings(R"({"global_bundle_storage_path": "https://cdn.example/game/", "localized_local_storage": [30],
                     "custom_global_assets_version": 12})");
    // Under a root the platform and version folders move up one place each; the local root is not used.
    EXPECT_EQ(shared.Path(Language::English), "https://cdn.example/game/AndroidBundles/12/english/tables");
    // No version and no language: only the platform folder and its slash stand before the tail.
    EXPECT_EQ(shared.Path(Language::None, "local", "iOSBundles", "", false, true),
              "https://cdn.example/game/iOSBundles//tables");
    EXPECT_EQ(shared.ToString(), "https://cdn.example/game//tables");
    // A language kept locally has no root, so its path is local whatever the storage says.
    EXPECT_EQ(shared.Path(Language::Russian, "local", "AndroidBundles", "12", false, true),
              "local/AndroidBundles/russian/tables");
    // The last argument is the same permission for local languages. Switched off, Russian goes
    // back under the remote root, with its version folder.
    EXPECT_EQ(shared.Path(Language::Russian, "local", "AndroidBundles", "12", false, false),
              "https://cdn.example/game/AndroidBundles/12/russian/tables");

    PathInfo own("bundles", true);
    EXPECT_TRUE(own.IsUnique());
    EXPECT_EQ(own.prefix, "");
    // Giving up uniqueness puts the prefix back to main; the tail stays as it was.
    own.SetUnique(false);
    EXPECT_EQ(own, PathInfo("main", "bundles"));
    // A web address as prefix is a root of its own and replaces the global one. The empty version
    // adds no folder, and no slash is put between the language and the tail, hence germanx.
    EXPECT_EQ(PathInfo("https://own.example/", "x").Path(Language::German, "local", "AndroidBundles", "", false, true),
              "https://own.example/AndroidBundles/germanx");
}

TEST_F(SettingsTest, StoreLinksFollowThePlatformAndCarryTheReferralOnlyOnAndroid) {
    using P = RuntimePlatform;
    const std::string id(kApplicationIdentifier);
    EXPECT_EQ(ConstSettings::GetApplicationAlias(P::Android), id);
    EXPECT_EQ(ConstSettings::GetApplicationAlias(), id);
    EXPECT_EQ(Utils::GetApplicationBundle(P::IPhonePlayer), id);
    EXPECT_FALSE(Utils::isEditor);
    EXPECT_EQ(Utils::GetTargetPlatform(), "Android");
    // The phone store knows the game by number, and only a listing of this very game gives it.
    EXPECT_EQ(ConstSettings::GetApplicationAlias(P::IPhonePlayer), "");
    // A listing is used only if its identifier equals this application's. Another game's number
    // would open the wrong store page, so the alias stays empty.
    ConstSettings::storeListing = [] { return ConstSettings::StoreListing{"another.game", "555"}; };
    EXPECT_EQ(ConstSettings::GetApplicationAlias(P::IPhonePlayer), "");
    ConstSettings::storeListing = [id] { return ConstSettings::StoreListing{id, "12345"}; };
    EXPECT_EQ(ConstSettings::GetApplicationAlias(P::IPhonePlayer), "12345");
    // The hook is static, so it is cleared for the tests that follow. The checks above do not stop
    // the test when they fail, so this line is still reached.
    ConstSettings::storeListing = nullptr;

    EXPECT_EQ(ConstSettings::GetMarketURL("games.x", P::Android), "market://details?id=games.x");
    EXPECT_EQ(ConstSettings::GetMarketURL("12345", P::IPhonePlayer),
              std::string(ConstSettings::appStorePagePrefix) + "12345");
    // The desktop systems from here have no store link and give an empty string, except Linux,
    // which gets the same form as Android.
    EXPECT_EQ(ConstSettings::GetMarketURL("games.x", P::WindowsPlayer), "");
    EXPECT_EQ(ConstSettings::GetMarketURL("games.x", P::OSXPlayer), "");
    EXPECT_EQ(ConstSettings::GetMarketURL("games.x", P::LinuxPlayer), "market://details?id=games.x");

    struct Link {
        RuntimePlatform platform;
        const char *source, *medium, *campaign, *link;
    };
    // In the referral %3D is an equals sign and %26 an ampersand, encoded so that the whole of it
    // stays one parameter of the link. An empty medium drops just its own pair, but an empty
    // source drops the entire referral. Linux keeps the plain link even with a source.
    for (Link l : {Link{P::Android, "menu", "banner", "winter",
                        "market://details?id=games.x&referrer=utm_source%3Dmenu%26utm_medium%3Dbanner"
                        "%26utm_campaign%3Dwinter"},
                   Link{P::Android, "menu", "", "winter",
                        "market://details?id=games.x&referrer=utm_source%3Dmenu%26utm_campaign%3Dwinter"},
                   Link{P::Android, "", "banner", "winter", "market://details?id=games.x"},
                   Link{P::LinuxPlayer, "menu", "banner", "", "market://details?id=games.x"},
                   Link{P::WindowsPlayer, "menu", "banner", "", ""}})
        EXPECT_EQ(ConstSettings::GetUTMLink("games.x", l.source, l.medium, l.campaign, "unused", l.platform), l.link)
            << l.source << l.medium << l.campaign;
    // The source and medium are given but leave no trace in this platform's link.
    EXPECT_EQ(ConstSettings::GetUTMLink("12345", "menu", "banner", "", "", P::IPhonePlayer),
              std::string(ConstSettings::appStorePagePrefix) + "12345");
    EXPECT_EQ(ConstSettings::GetApplicationMarketURL(), "market://details?id=" + id +
                                                            "&referrer=utm_source%3DOpenSelf%26utm_medium%3D" +
                                                            std::string(ConstSettings::selfReferralMedium));

    // Declared ahead of the calls that cause them. The id x and the empty id both produce an empty
    // link, and together they log two errors.
    testing_support::ExpectErrors(2);
    EXPECT_EQ(ConstSettings::GetMarketURL("x", P::Android), "");
    EXPECT_EQ(ConstSettings::GetUTMLink("", "menu", "", "", ""), "");
}

TEST_F(SettingsTest, ChannelsFollowTheirRuleUnlessForced) {
    using namespace TarvoDebugExtensions;
    ShipSettings(R"({"scene_loader_debug": true})");
    EXPECT_EQ(GetTag(TarvoDebug::SceneLoader), "Tarvo SceneLoader ► ");
    // With nothing forced a channel follows the settings: this one is named in the file, the two
    // below are not and stay off.
    EXPECT_TRUE(IsEnabled(TarvoDebug::SceneLoader));
    EXPECT_FALSE(IsEnabled(TarvoDebug::Audio));
    EXPECT_FALSE(IsEnabled(TarvoDebug::Analytics));
    // A forced value wins over the file in both directions.
    SetEnabled(TarvoDebug::SceneLoader, false);
    EXPECT_FALSE(IsEnabled(TarvoDebug::SceneLoader));
    SetAllFromToggle(true);
    EXPECT_TRUE(IsEnabled(TarvoDebug::Analytics));
    EXPECT_TRUE(DebugToggleOn());
    // Turning the toggle off does not force the channels off but drops the forced values. That is
    // why SceneLoader is on again further down, from the file, although it was forced off earlier.
    SetAllFromToggle(false);
    EXPECT_FALSE(DebugToggleOn());
    SetEnabled(TarvoDebug::Game, true);
    EXPECT_TRUE(DebugToggleOn()) << "the toggle shows the Game channel's own switch";
    SetEnabled(TarvoDebug::Game, false);
    SetAllFromToggle(false);
    EXPECT_TRUE(IsEnabled(TarvoDebug::SceneLoader));
    EXPECT_FALSE(IsEnabled(TarvoDebug::Analytics));

    testing_support::ExpectErrors(1);
    Error(TarvoDebug::Localization, "lost");
    // The channel's tag is put directly in front of the message.
    EXPECT_EQ(testing_support::ErrorLines().at(0), "Tarvo Localization ► lost");
}

TEST_F(SettingsTest, TheShippedSettingsSelectATextFormat) {
    content::RegisterProjectSettings();
    // Has to come after the registration, so that the next read goes to the newly registered
    // settings.
    TarvoSettings::Forget();
    const TarvoSettingsData& settings = TarvoSettings::Settings();
    EXPECT_NE(settings.locale_text_format, TextFormat::none);
    // The order is compared too, so swapping the two languages would fail here.
    EXPECT_EQ(settings.available_languages, (std::vector<Language>{Language::English, Language::Russian}));
}
