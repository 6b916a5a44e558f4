/*
 * Loads the settings record on first use and builds content paths, version numbers and store
 * links, partly from its values. A path starts from a root chosen by prefix and language, then
 * gains platform, version, language and postfix. A store link starts from the platform's alias and
 * may gain a referral. Loading the record also sets the switch that load-time hooks ask, so the
 * first call to Settings() has an effect beyond reading.
 */
#include "framework/core/tarvo_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "framework/core/catched_exception.h"

namespace framework {

static constexpr uint32_t kNoVersion = 0xFFFFFFFFu;
// Serves both settings without a version and version texts that give no usable number.
static constexpr uint32_t kFallbackVersion = 1;

std::string LowerName(Language lang) {
    std::string name(engine::EnumName(lang));
    // Taking unsigned char matters: tolower is undefined for negative char values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// ---------------------------------------------------------------- audio groups

std::string AudioGroupSettings::GetDefaultNameGroup(int index) {
    switch (index) {
        case FX:
            return "FX";
        case VOICE:
            return "VOICE";
        case MUSIC:
            return "MUSIC";
        default:
            // An index past the known groups still gets its own name: 3 gives "Id 3".
            return "Id " + std::to_string(index);
    }
}

void AudioGroupSettings::Fields(engine::Record& r) {
    r("isMusicLike", isMusicLike);
    r("isSoloGroup", isSoloGroup);
    r("volume_multiplier", volume_multiplier);
}

// ---------------------------------------------------------------- paths

static bool IsLocalStorageLanguage(Language lang) {
    // None is never local, even if the settings list it, so paths without a language keep their
    // root.
    if (lang == Language::None) return false;
    const auto& local = TarvoSettings::Settings().localized_local_storage;
    return std::find(local.begin(), local.end(), lang) != local.end();
}

std::optional<std::string> PathInfo::GetRoot(Language lang, bool allow_local_lang) const {
    // A local language gives nullopt, while an empty prefix gives an empty string further down.
    // Path and IsHttps treat both as having no root.
    if (allow_local_lang && IsLocalStorageLanguage(lang)) return std::nullopt;
    if (prefix == main_project_folder) return TarvoSettings::Settings().global_bundle_storage_path;
    return prefix;
}

// Unlike GetRoot, this gives nothing for an empty prefix, and a local language keeps a shortened
// root instead of losing it.
std::optional<std::string> PathInfo::GetRootForResource(Language lang, bool allow_local_lang, bool force_local) const {
    std::optional<std::string> base;
    if (prefix == main_project_folder)
        base = TarvoSettings::Settings().global_bundle_storage_path;
    else if (!prefix.empty())
        base = prefix;
    if (!base || !(force_local || (allow_local_lang && IsLocalStorageLanguage(lang)))) return base;
    // A local copy keeps only the last folder of a remote root: "a/b/c/" is read as "c/".
    size_t last = base->rfind('/');
    // For "a/b/c/" the last slash is at 5 and the one before at 3, so the text from 4 on, "c/",
    // remains. A tail after the last slash stays too: "a/b/Text" gives "b/Text". A root with fewer
    // than two slashes, such as "LanguageText/Text", is returned whole.
    if (last == std::string::npos || last == 0) return base;
    size_t before = base->rfind('/', last - 1);
    if (before == std::string::npos) return base;
    return base->substr(before + 1);
}

std::string PathInfo::PathResource(Language lang, bool allow_local_lang, bool force_local) const {
    std::string path = GetRootForResource(lang, allow_local_lang, force_local).value_or("");
    // No separator is added: prefix "LanguageText/Text" with English and an empty postfix gives
    // "LanguageText/Textenglish".
    if (lang != Language::None) path += LowerName(lang);
    return path + postfix;
}

bool PathInfo::IsHttps(Language lang, bool allow_local_lang) const {
    std::optional<std::string> root = GetRoot(lang, allow_local_lang);
    return root && root->starts_with("https://");
}

std::string PathInfo::Path(Language lang, std::string_view local_root, std::string_view platform,
                           std::string_view version, bool, bool allow_local_lang) const {
    // The editor redirect has nothing to redirect to in the game, so that switch is not read.
    std::string path;
    // The root is joined as it stands, so it has to bring its own closing slash.
    std::optional<std::string> root = GetRoot(lang, allow_local_lang);
    if (root && !root->empty()) {
        // Under a root there is no local root: the platform and version folders move up one place each.
        path += *root;
        // The order matters: platform must be saved in local_root before version overwrites it.
        // Root "root/", platform "AndroidBundles", version "12", English and postfix ".txt" give
        // "root/AndroidBundles/12/english.txt".
        local_root = platform;
        platform = version;
    }
    // Without a root the version is not used: local root "data" with the same values gives
    // "data/AndroidBundles/english.txt".
    if (!local_root.empty()) path.append(local_root).append(separator);
    if (!platform.empty()) path.append(platform).append(separator);
    if (lang != Language::None) path += LowerName(lang);
    return path + postfix;
}

std::string PathInfo::Path(Language lang, std::string_view platform, std::string_view version,
                           bool allow_editor_redirect) const {
    // Local languages are allowed here, so a language listed as local reads from the data folder
    // even when the prefix names a root.
    return Path(lang, engine::Resources::DataFolder(), platform, version, allow_editor_redirect, true);
}

std::string PathInfo::Path(Language lang) const {
    return Path(lang, GetPlatformFolderName(), TarvoSettings::Settings().global_assets_version_folder(), true);
}

// Language None skips the local-storage test, so the root shows whichever languages are local.
std::string PathInfo::ToString() const { return Path(Language::None, "", "", "", false, true); }

std::string PathInfo::GetPlatformFolderName(RuntimePlatform platform) {
    std::string name;
    switch (platform) {
        // The editor and the player of one desktop system share a folder name, so both look in the
        // same place.
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer:
            name = osx_standalone_unified;
            break;
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::WindowsPlayer:
            name = windows_standalone_unified;
            break;
        case RuntimePlatform::IPhonePlayer:
            name = ios_unified;
            break;
        case RuntimePlatform::Android:
            name = android_unified;
            break;
        default:
            // Platforms without a name of their own above use their enum name.
            name = engine::EnumName(platform);
            break;
    }
    return name + std::string(postfix_bundles);
}

std::string PathInfo::GetPlatformFolderName() { return GetPlatformFolderName(EditorBridge::RunningPlatform()); }

void PathInfo::Fields(engine::Record& r) {
    r("prefix", prefix);
    r("postfix", postfix);
}

// ---------------------------------------------------------------- settings

uint32_t TarvoSettingsData::global_assets_version() const {
    // The all-bits marker must be tested before the plain return, or it would come out as version
    // 4294967295. A setting of 0 with app version "1.3.0" gives 130, and a setting of 12 gives 12.
    if (custom_global_assets_version == kNoVersion) return kFallbackVersion;
    if (custom_global_assets_version == 0) return ConstSettings::GetVersionNumber();
    return custom_global_assets_version;
}

std::string TarvoSettingsData::global_assets_version_folder() const {
    // The marker gives an empty text, which Path leaves out as a folder, although
    // global_assets_version() still answers 1.
    return custom_global_assets_version == kNoVersion ? std::string() : std::to_string(global_assets_version());
}

// The quoted texts are the keys of the stored record and must match the settings file letter for
// letter; a renamed key leaves its field at the default.
void TarvoSettingsData::Fields(engine::Record& r) {
    r("android_policy_url", android_policy_url);
    r("ios_policy_url", ios_policy_url);
    r("android_terms_url", android_terms_url);
    r("ios_terms_url", ios_terms_url);
    r("click_btn_sound", click_btn_sound);
    r("audio_controller_debug", audio_controller_debug);
    r("audio_standard_lang", audio_standard_lang);
    r("audio_groups", audio_groups);
    r("scene_loader_debug", scene_loader_debug);
    r("transition_duration", transition_duration);
    r("first_scene_name", first_scene_name);
    r("video_player_scene_name", video_player_scene_name);
    r("splash_video_path", splash_video_path);
    r("transition_method", transition_method);
    r("available_languages", available_languages);
    r("localized_local_storage", localized_local_storage);
    r("locale_text_format", locale_text_format);
    r("localized_text_path", localized_text_path);
    r("asset_bundle_storage_enabled", asset_bundle_storage_enabled);
    r("global_bundle_storage_path", global_bundle_storage_path);
    // The 64-bit copy holds every uint32_t value, the all-bits marker included. It is copied back
    // only when reading, and starts from the present value so that an absent key can keep it.
    int64_t version = custom_global_assets_version;
    r("custom_global_assets_version", version);
    if (r.Reading()) custom_global_assets_version = static_cast<uint32_t>(version);
    r("asset_bundle_request_timeout", asset_bundle_request_timeout);
    r("asssetbundle_pathes", asssetbundle_pathes);
    r("interstitial_ad_startup_delay", interstitial_ad_startup_delay);
    r("experimental_logic", experimental_logic);
    r("portrait_orientation_only", portrait_orientation_only);
    r("static_awake_initialization", static_awake_initialization);
    r("resized_capture_hotkey", resized_capture_hotkey);
    r("locking_capture_aspects", locking_capture_aspects);
}

namespace TarvoSettings {
static std::unique_ptr<TarvoSettingsData> loaded;

TarvoSettingsData& Settings() {
    if (!loaded) {
        std::shared_ptr<TarvoSettingsData> asset = engine::Resources::Load<TarvoSettingsData>("ProjectSettings");
        // The record is copied, so changes made through the returned reference stay out of the
        // loaded resource.
        loaded = std::make_unique<TarvoSettingsData>(asset ? *asset : TarvoSettingsData{});
        // Overwrites whatever SetEnabled was given before this load, and does so again on the
        // first use after Forget().
        AwakeStatic::SetEnabled(loaded->static_awake_initialization);
    }
    return *loaded;
}

bool AllowedAssetBundles() { return Settings().asset_bundle_storage_enabled; }

// References handed out by Settings() dangle after this, so callers must fetch the settings again.
// The AwakeStatic switch keeps its value until the next load.
void Forget() { loaded.reset(); }
}  // namespace TarvoSettings

// ---------------------------------------------------------------- constants

namespace ConstSettings {
uint32_t GetVersionNumber(std::string_view versionText) {
    std::string digits;
    // Separators just drop out, so "7.11.0" becomes "7110" and then the number 7110.
    for (char c : versionText)
        if (c >= '0' && c <= '9') digits += c;
    uint32_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A number too large for 32 bits makes from_chars report an error, so "99999999999" also gives
    // 1.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return kFallbackVersion;
    return number;
}

uint32_t GetVersionNumber() { return GetVersionNumber(ApplicationVersion()); }

std::string ApplicationVersion() { return CRUMPLE_VERSION; }

std::string GetApplicationAlias(RuntimePlatform platform) {
    std::string identifier = EditorBridge::GetApplicationBundle(platform);
    if (platform != RuntimePlatform::IPhonePlayer) return identifier;
    // The phone store finds apps by number: only a listing that is this game's own gives one.
    std::optional<StoreListing> listing = storeListing ? storeListing() : std::nullopt;
    // The identifier must match, so a listing of another app never lends its number. Otherwise the
    // alias is empty, and GetMarketURL turns that into an error and an empty link.
    if (listing && listing->bundleId == identifier && !listing->trackId.empty()) return listing->trackId;
    return {};
}

std::string GetApplicationAlias() { return GetApplicationAlias(EditorBridge::RunningPlatform()); }

std::string GetMarketURL(std::string_view app_alias, RuntimePlatform platform) {
    static constexpr size_t kShortestAlias = 2;
    if (app_alias.size() < kShortestAlias) {
        engine::Log::Error("ConstSettings: GetMarketURL( app_alias ) is empty");
        return {};
    }
    switch (platform) {
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::OSXPlayer:
            return {};
        case RuntimePlatform::IPhonePlayer:
            return std::string(appStorePagePrefix).append(app_alias);
        // Takes every remaining platform, the editors included, not just Android.
        default:
            return std::string(androidMarketPrefix).append(app_alias);
    }
}

std::string GetMarketURL(std::string_view app_alias) {
    return GetMarketURL(app_alias, EditorBridge::RunningPlatform());
}

std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source, std::string_view utm_medium,
                       std::string_view utm_campaign, std::string_view, RuntimePlatform platform) {
    std::string link = GetMarketURL(app_alias, platform);
    // The source is required for a referral: without it, medium and campaign are dropped too.
    if (link.empty() || utm_source.empty() || platform != RuntimePlatform::Android) return link;
    // "%3D" and "%26" are the encoded "=" and "&", which keep the whole referral as the one value
    // of "referrer"; bare signs would split it into separate parameters. Source "a" and medium "b"
    // add "&referrer=utm_source%3Da%26utm_medium%3Db". The values are not encoded here, so callers
    // pass text that already fits a link.
    link.append("&referrer=utm_source%3D").append(utm_source);
    if (!utm_medium.empty()) link.append("%26utm_medium%3D").append(utm_medium);
    if (!utm_campaign.empty()) link.append("%26utm_campaign%3D").append(utm_campaign);
    return link;
}

std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source, std::string_view utm_medium,
                       std::string_view utm_campaign, std::string_view bundleName) {
    return GetUTMLink(app_alias, utm_source, utm_medium, utm_campaign, bundleName, EditorBridge::RunningPlatform());
}

std::string GetApplicationMarketURL() {
    // The empty campaign is left out of the link. On the phone store without a matching listing,
    // the alias and therefore the result are empty.
    return GetUTMLink(GetApplicationAlias(), "OpenSelf", selfReferralMedium, "", "");
}

std::string GetStorageIconPath(std::string_view alias) {
    if (alias.empty()) return {};
    std::string folder = engine::Files::DataFolder() + "/" + std::string(cacheIconsFolder) + "/";
    try {
        // An existing folder is no error. A failure is logged and becomes an empty path, so
        // callers must test for one.
        std::filesystem::create_directories(folder);
    } catch (const std::exception& e) {
        CatchedException::Log("Create storage icon", e);
        return {};
    }
    // "promo/banner" gives "promo.png". Without a slash, find returns npos and the whole alias is
    // used. Aliases with the same first part share one file.
    return folder + std::string(alias.substr(0, alias.find('/'))) + ".png";
}
}  // namespace ConstSettings

namespace AwakeStatic {
// Starts on, so a hook that asks before the settings are first loaded is let through.
static bool enabled = true;

bool Enabled() { return enabled; }
void SetEnabled(bool on) { enabled = on; }
void Done(std::string_view) {
    // The throw leaves the calling hook at this point, so Done has to come before any work that
    // must not happen while start-up is off.
    if (!enabled) throw SkipAwakeStatic();
}
}  // namespace AwakeStatic

}  // namespace framework
