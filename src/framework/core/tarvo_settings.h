#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/record.h"
#include "framework/core/editor_bridge.h"
#include "framework/localisation/language.h"
#include "framework/localisation/text_format.h"

namespace framework {

enum class TransitionMethod : int { Default = 0, Tween = 1, None = 2 };

/// A volume group of the sound settings: FX, VOICE or MUSIC by index.
struct AudioGroupSettings {
    static constexpr int FX = 0, VOICE = 1, MUSIC = 2;
    bool isMusicLike = false;
    bool isSoloGroup = false;
    float volume_multiplier = 1;  ///< 0..1

    static std::string GetDefaultNameGroup(int index);
    void Fields(engine::Record& r);
};

/// Where files of one kind lie: a root (`prefix`) and a name tail (`postfix`). The prefix "main" stands for the
/// settings' global bundle storage; an empty prefix means no root.
struct PathInfo {
    static constexpr std::string_view main_project_folder = "main";
    static constexpr std::string_view separator = "/";
    static constexpr std::string_view postfix_bundles = "Bundles";
    static constexpr std::string_view osx_standalone_unified = "StandaloneOSX";
    static constexpr std::string_view windows_standalone_unified = "StandaloneWindows";
    static constexpr std::string_view android_unified = "Android";
    static constexpr std::string_view ios_unified = "iOS";
    static constexpr uint32_t without_version_folder = 0xFFFFFFFFu;

    std::string prefix;
    std::string postfix;

    PathInfo() = default;
    PathInfo(std::string prefixValue, std::string postfixValue)
        : prefix(std::move(prefixValue)), postfix(std::move(postfixValue)) {}
    /// A tail under no root (`unique`) or under the global bundle storage. Only a real bool picks this form, so a
    /// pair of texts never lands here.
    template <std::same_as<bool> Unique>
    PathInfo(std::string postfixValue, Unique unique) : postfix(std::move(postfixValue)) {
        SetUnique(unique);
    }
    bool operator==(const PathInfo&) const = default;

    bool IsUnique() const { return prefix != main_project_folder; }
    void SetUnique(bool unique) { prefix = unique ? std::string() : std::string(main_project_folder); }
    /// Under a root: root, platform folder, "/", version folder, "/", language, postfix. Without one: local root,
    /// "/", platform folder, "/", language, postfix. Empty parts and the language None are left out.
    std::string Path(Language lang, std::string_view local_root, std::string_view platform, std::string_view version,
                     bool allow_editor_redirect, bool allow_local_lang) const;
    /// The same under the game's data folder, for `platform` and `version`, local languages allowed.
    std::string Path(Language lang, std::string_view platform, std::string_view version,
                     bool allow_editor_redirect) const;
    /// The same for the running platform and the settings' content version.
    std::string Path(Language lang) const;
    /// The root (when there is one) and the postfix.
    std::string ToString() const;
    /// The content folder of a platform: its short name, then "Bundles" ("AndroidBundles").
    static std::string GetPlatformFolderName(RuntimePlatform platform);
    static std::string GetPlatformFolderName();
    /// The root for `lang`, or nothing: a local-storage language has none when `allow_local_lang`.
    std::optional<std::string> GetRoot(Language lang, bool allow_local_lang) const;
    /// Root, then the language's name in lower case, then the postfix.
    std::string PathResource(Language lang, bool allow_local_lang, bool force_local) const;
    std::optional<std::string> GetRootForResource(Language lang, bool allow_local_lang, bool force_local) const;
    bool IsHttps(Language lang, bool allow_local_lang) const;
    /// No root, or one that is not a secure web address: the files are read from this machine.
    bool IsLocal(Language lang, bool allow_local_lang) const { return !IsHttps(lang, allow_local_lang); }

    void Fields(engine::Record& r);
};

/// The framework's one settings record, read from the resource "ProjectSettings". Every field keeps the default
/// below unless the shipped settings file names it.
struct TarvoSettingsData {
    std::string android_policy_url;  ///< empty: the privacy-policy button is hidden
    std::string ios_policy_url;
    std::string android_terms_url;
    std::string ios_terms_url;
    std::string click_btn_sound = "Button - Click";
    bool audio_controller_debug = false;  ///< default state of the Audio log channel
    Language audio_standard_lang = Language::Russian;
    std::vector<AudioGroupSettings> audio_groups = {{false, false, 0.8f}, {false, false, 1.0f}, {true, true, 0.3f}};
    bool scene_loader_debug = false;            ///< default state of the SceneLoader log channel
    float transition_duration = 0.5f;           ///< seconds of each fade of a scene switch
    std::string first_scene_name = "MainMenu";  ///< opened after the boot scene; the fallback of a failed switch
    std::string video_player_scene_name = "VideoPlayer";
    std::string splash_video_path;
    TransitionMethod transition_method = TransitionMethod::Tween;
    std::vector<Language> available_languages = {Language::English, Language::Russian};
    std::vector<Language> localized_local_storage;     ///< languages whose texts are always read locally
    TextFormat locale_text_format = TextFormat::none;  ///< none loads no table
    PathInfo localized_text_path{"LanguageText/Text", ""};
    bool asset_bundle_storage_enabled = false;
    std::string global_bundle_storage_path;               ///< the root of every path whose prefix is "main"
    uint32_t custom_global_assets_version = 0xFFFFFFFFu;  ///< all bits: no version; 0: the app's version
    int asset_bundle_request_timeout = 30;                ///< seconds
    std::vector<PathInfo> asssetbundle_pathes;            ///< where content bundles lie
    bool interstitial_ad_startup_delay = true;
    bool experimental_logic = false;
    bool portrait_orientation_only = false;
    bool static_awake_initialization = true;     ///< false stops every load-time hook of the framework
    std::string resized_capture_hotkey = "F12";  ///< the key of a resized screen capture
    bool locking_capture_aspects = false;

    uint32_t global_assets_version() const;
    std::string global_assets_version_folder() const;
    void Fields(engine::Record& r);
};

/// The loaded settings. The first use reads "ProjectSettings" (the defaults when it is absent) and copies its
/// start-up switch into `AwakeStatic`.
namespace TarvoSettings {
TarvoSettingsData& Settings();
bool AllowedAssetBundles();
/// Reads the settings again on next use; for tests and a restart.
void Forget();
}  // namespace TarvoSettings

/// The framework version and small constants.
namespace ConstSettings {
inline constexpr std::string_view version = "7.11.0";
inline constexpr std::string_view cacheIconsFolder = "TarvoPromo";
/// The Android store's page of an app, in the store's own link scheme, ended by the app's identifier.
inline constexpr std::string_view androidMarketPrefix = "market://details?id=";
/// The phone store's page of an app, ended by its numeric store identifier.
inline constexpr std::string_view appStorePagePrefix = "itms-apps://itunes.apple.com/app/id";
/// The referral medium the game's links to its own page carry.
inline constexpr std::string_view selfReferralMedium = "crumple_game";

/// What the phone store says of the game: its identifier and its numeric store identifier.
struct StoreListing {
    std::string bundleId;
    std::string trackId;
};
/// Where the store listing is read from; the game's services set it. Unset: no listing, so no phone-store alias.
inline std::function<std::optional<StoreListing>()> storeListing;

/// The name the stores know the game by: its identifier, but on the phone store the numeric identifier of a listing
/// that belongs to this game (empty without one).
std::string GetApplicationAlias(RuntimePlatform platform);
std::string GetApplicationAlias();
/// The store page of `app_alias` for `platform`; empty on desktop players and, with an error, for an alias shorter
/// than two characters.
std::string GetMarketURL(std::string_view app_alias, RuntimePlatform platform);
std::string GetMarketURL(std::string_view app_alias);
/// The store page with the referral fragment the Android store reads; other platforms get the plain page.
/// `bundleName` is accepted for the callers' sake and not used.
std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source, std::string_view utm_medium,
                       std::string_view utm_campaign, std::string_view bundleName, RuntimePlatform platform);
std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source, std::string_view utm_medium,
                       std::string_view utm_campaign, std::string_view bundleName);
/// The game's own store page, marked as opened from the game itself.
std::string GetApplicationMarketURL();
/// Every decimal digit of `versionText` in order, as a number ("1.3.0" gives 130); 1 when there is none.
uint32_t GetVersionNumber(std::string_view versionText);
/// The same for the game's own version.
uint32_t GetVersionNumber();
/// The game's version text.
std::string ApplicationVersion();
/// Where the cached icon of `alias` lives: the data folder's icon folder (made when missing), then the part of the
/// alias before its first "/", as a PNG. Empty for an empty alias or when the folder cannot be made.
std::string GetStorageIconPath(std::string_view alias);
}  // namespace ConstSettings

/// The start-up switch every framework load-time hook asks first.
namespace AwakeStatic {
/// Thrown by `Done` while start-up is switched off in the settings.
class SkipAwakeStatic : public std::runtime_error {
public:
    SkipAwakeStatic() : std::runtime_error("by Tarvo Settings.") {}
};
bool Enabled();
void SetEnabled(bool enabled);
/// Returns when load-time hooks may run; otherwise throws `SkipAwakeStatic`, naming `hook` in nothing.
void Done(std::string_view hook);
}  // namespace AwakeStatic

/// The name of a language, in lower case ("english").
std::string LowerName(Language lang);

}  // namespace framework
