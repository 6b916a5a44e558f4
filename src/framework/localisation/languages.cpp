#include "framework/localisation/languages.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "engine/core/device.h"
#include "engine/core/enum_names.h"
#include "engine/storage/preferences.h"
#include "framework/core/channel_log.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/tarvo_settings.h"
#include "framework/localisation/localization_manager.h"

namespace framework::Languages {

namespace {
/// Two-letter codes of the languages the platform reports, with their platform codes.
constexpr std::array<std::pair<std::string_view, int>, 43> kIsoCodes{{
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},   {"zh", 6},  {"cs", 7},  {"da", 8},
    {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14},  {"de", 15}, {"el", 16}, {"he", 17},
    {"hu", 18}, {"is", 19}, {"id", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},  {"lv", 24}, {"lt", 25}, {"nb", 26},
    {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31}, {"sk", 32},  {"sl", 33}, {"es", 34}, {"sv", 35},
    {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39}, {"hi", 50}, {"fil", 51}, {"kk", 52},
}};
}  // namespace

const std::vector<Language>& available_languages() { return TarvoSettings::Settings().available_languages; }

bool IsAvailable(Language lang) {
    const auto& offered = available_languages();
    return std::find(offered.begin(), offered.end(), lang) != offered.end();
}

int IndexOfLocalStorage(Language lang) {
    if (lang == Language::None) return -1;
    const auto& local = TarvoSettings::Settings().localized_local_storage;
    auto found = std::find(local.begin(), local.end(), lang);
    return found == local.end() ? -1 : static_cast<int>(found - local.begin());
}

void SaveSetting(Language lang) {
    engine::Preferences::SetInt(settings_lang_pref, static_cast<int>(lang));
    NextFrameCall::SavePrefs();
}

void SetLanguageByName(std::string_view name) {
    for (Language lang : available_languages()) {
        if (engine::EnumName(lang) == name) {
            SetLanguage(lang);
            return;
        }
    }
}

void SetLanguage(Language lang) {
    TarvoDebugExtensions::Log(TarvoDebug::Localization, fmt::format("SetLanguage: {}", engine::EnumName(lang)));
    LocalizationManager::SetLanguage(lang);
}

Language GetLanguage() { return LocalizationManager::GetLanguage(); }
std::string GetLanguageName() { return std::string(engine::EnumName(GetLanguage())); }

Language GetMainLanguage() {
    const auto& offered = available_languages();
    if (offered.empty() || IsAvailable(Language::English)) return Language::English;
    return offered.front();
}

Language GetNextLanguage() {
    Language current = GetLanguage();
    const auto& offered = available_languages();
    auto found = std::find(offered.begin(), offered.end(), current);
    if (found == offered.end()) return current;
    return ++found == offered.end() ? offered.front() : *found;
}

Language GetSystemLanguage() {
    Language lang = GetOSLanguage();
    TarvoDebugExtensions::Log(TarvoDebug::Localization, fmt::format("Device language is {}", engine::EnumName(lang)));
    return lang;
}

int PlatformCode(std::string_view isoCode) {
    for (auto [code, platform] : kIsoCodes)
        if (code == isoCode) return platform;
    return kPlatformUnknown;
}

Language GetOSLanguage() { return FinlterNotSupported(PlatformCode(engine::Device::Language())); }

/// The stored choice while it is still offered.
static std::optional<Language> StoredChoice() {
    auto stored = static_cast<Language>(engine::Preferences::GetInt(settings_lang_pref, 0));
    if (stored != Language::None && IsAvailable(stored)) return stored;
    return std::nullopt;
}

static Language FromDevice(Language system, bool checkAvailable) {
    if (!checkAvailable || IsAvailable(system)) return system;
    Language neighbour = GetOverrideLanguage(system);
    if (IsAvailable(neighbour)) return neighbour;
    return GetMainLanguage();
}

Language DetectLanguageFor(Language system, bool checkAvailable) {
    return StoredChoice().value_or(FromDevice(system, checkAvailable));
}

Language DetectLanguage(bool checkAvailable) {
    // The device is asked (and logged) only when no stored choice stands.
    if (std::optional<Language> stored = StoredChoice()) return *stored;
    return FromDevice(GetSystemLanguage(), checkAvailable);
}

Language GetOverrideLanguage(Language lang) {
    switch (lang) {
        case Language::Belarusian:
        case Language::Latvian:
        case Language::Lithuanian:
        case Language::Ukrainian:
            return Language::Russian;
        default:
            return lang;
    }
}

Language FinlterNotSupported(int platformCode) {
    if (platformCode == static_cast<int>(Language::Catalan)) return Language::Spanish;
    if (platformCode == kPlatformChineseSimplified || platformCode == kPlatformChineseTraditional)
        return Language::Chinese;
    return static_cast<Language>(platformCode);
}

bool IsMuslim() {
    Language lang = GetOSLanguage();
    return lang == Language::Arabic || lang == Language::Indonesian || lang == Language::Turkish ||
           lang == Language::Kazakh;
}

}  // namespace framework::Languages
