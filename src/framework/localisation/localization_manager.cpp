#include "framework/localisation/localization_manager.h"

#include "engine/core/enum_names.h"
#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/core/tarvo_settings.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/loadable_lang_text.h"

namespace framework {

using TarvoDebugExtensions::Log;

namespace {
std::shared_ptr<LocalizationStorage> storage;
std::optional<LocalizationText> localizationText;
constexpr std::string_view kEarly =
    "early. Resources are still being analyzed. Everything should be ready during the transition from the "
    "initialization scene.";
}  // namespace

Language LocalizationStorage::GetLoadedLang() const {
    return loadedLang_ != Language::None ? loadedLang_ : Languages::DetectLanguage(false);
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
    loadedLang_ = lang;
    if (lang == Language::None) return;
    LocalizationManager::InitLanguageText(lang);
    if (save) Languages::SaveSetting(lang);
    OnLanguageLoaded.Invoke(lang);
}

void LocalizationResources::InitLanguage(Language required) {
    if (required == loadedLang_) return;
    if (!Languages::IsAvailable(required)) {
        TarvoDebugExtensions::Error(TarvoDebug::Localization, fmt::format("Language are not available for project {}",
                                                                          engine::EnumName(required)));
        SetReadyLanguage(loadedLang_, false);
        return;
    }
    // Voice clips per language come with the sound package; the texts are what changes here.
    Log(TarvoDebug::Localization, fmt::format("Initialization resources for {}", engine::EnumName(required)));
    SetReadyLanguage(required, true);
}

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

namespace LocalizationManager {

void Initialize(std::shared_ptr<LocalizationStorage> installed, Language target) {
    storage = std::move(installed);
    if (target != Language::None)
        storage->InitLanguage(target);
    else
        storage->InitLanguage();
}

void SetLanguage(Language lang) {
    if (storage) storage->InitLanguage(lang);
}

Language GetLanguage() { return storage ? storage->GetLoadedLang() : Languages::DetectLanguage(false); }

Language loaded_text_lang() { return localizationText ? localizationText->loaded_lang : Language::None; }

static void ResultLoadTextHandler(std::optional<LocalizationText> result, bool successfully, Language lang) {
    if (successfully && result) {
        localizationText = std::move(result);
        localizationText->loaded_lang = lang;
        LocalizationStorage::OnTextLoaded.Invoke(lang);
        return;
    }
    if (lang != Languages::GetMainLanguage()) InitLanguageText(Languages::GetMainLanguage());
    TarvoDebugExtensions::Warning(TarvoDebug::Localization,
                                  fmt::format("Text file for {} not found !", engine::EnumName(lang)));
}

void InitLanguageText(Language lang) {
    const TarvoSettingsData& settings = TarvoSettings::Settings();
    if (settings.locale_text_format == TextFormat::none) return;
    if (localizationText && localizationText->loaded_lang == lang) return;
    auto item = std::make_shared<LoadableLangText>(settings.localized_text_path, settings.locale_text_format,
                                                   ResultLoadTextHandler, lang);
    item->LoadOnZeroScene();
}

std::string GetString(std::string_view key) { return GetString(key, kMissingText); }

std::string GetString(std::string_view key, std::string_view defValue) {
    if (localizationText) return localizationText->Get(key, defValue);
    if (TarvoSettings::Settings().locale_text_format != TextFormat::none)
        TarvoDebugExtensions::Error(TarvoDebug::Localization,
                                    fmt::format("You try to get the string [{}] {}", key, kEarly));
    return std::string(defValue);
}

std::string FileExtension(TextFormat format) {
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot:
            return ".json";
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot:
            return ".xml";
        default:
            return "";
    }
}

void InstallStartHook() {
    engine::Hooks::BeforeFirstScene([] {
        AwakeStatic::Done("InitLocalization");
        if (TarvoSettings::AllowedAssetBundles()) return;
        Initialize(std::make_shared<LocalizationResources>(), Language::None);
    });
}

void Reset() {
    storage.reset();
    localizationText.reset();
    LocalizationStorage::OnLanguageLoaded.Clear();
    LocalizationStorage::OnTextLoaded.Clear();
}

}  // namespace LocalizationManager

}  // namespace framework
