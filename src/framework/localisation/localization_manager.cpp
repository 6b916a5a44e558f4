/*
 * Keeps the process's one sound storage and one text table, and carries a language change through
 * both. A change loads the language's sounds, starts the load of its table, stores the choice and
 * raises the language event; the table's own event follows when it has parsed. Until then texts
 * are still answered from the table before. Initialize must install a storage before sounds can be
 * added or found, while text lookups need only the table.
 */
#include "framework/localisation/localization_manager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/audio/sound_buffer.h"
#include "engine/core/enum_names.h"
#include "engine/scene/loop.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/core/tarvo_settings.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/loadable_lang_text.h"

namespace framework {

using TarvoDebugExtensions::Log;

namespace {
// Null before Initialize and after Reset, so the functions below that may run early check it
// first.
std::shared_ptr<LocalizationStorage> storage;
// Replaced only by a table that parsed; a failed load leaves the one before in place.
std::optional<LocalizationText> localizationText;
constexpr std::string_view earlyTryMessage =
    "early. Resources are still being analyzed. Everything should be ready during the transition from the "
    "initialization scene.";
}  // namespace

// Before a language is ready this answers with the detected one, without looking for an offered
// neighbour.
Language LocalizationStorage::GetLoadedLang() const {
    return loadedLang_ != Language::None ? loadedLang_ : Languages::DetectLanguage(false);
}

// The language is recorded first, so a listener that asks for the current language during the
// event gets the new one. None is recorded without loading, saving or raising anything.
void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
    loadedLang_ = lang;
    if (lang == Language::None) return;
    LocalizationManager::InitLanguageText(lang);
    if (save) Languages::SaveSetting(lang);
    OnLanguageLoaded.Invoke(lang);
}

void LocalizationResources::InitLanguage(Language required) {
    // Asking for the language already loaded does nothing at all: no event and no save.
    if (required == loadedLang_) return;
    if (!Languages::IsAvailable(required)) {
        TarvoDebugExtensions::Error(TarvoDebug::Localization, fmt::format("Language are not available for project {}",
                                                                          engine::EnumName(required)));
        // Listeners are told again of the language that stays, and the stored choice is not
        // rewritten. When none was loaded yet, nothing is raised.
        SetReadyLanguage(loadedLang_, false);
        return;
    }
    // AddSound keeps the first clip of a name, so without this the previous language's clips would
    // win over the new ones.
    language_sounds.clear();
    Log(TarvoDebug::Localization, fmt::format("Initialization resources for {}", engine::EnumName(required)));
    LoadSounds(fmt::format("{}{}/", multilanguage_path, engine::EnumName(required)), true);
    SetReadyLanguage(required, true);
}

// The shared clips are read once here and stay through every language change.
LocalizationResources::LocalizationResources() { LoadSounds(nonlanguage_path, false); }

// Subfolders do not count in the name: Sounds/NonLanguage/ui/Click is added as Click, so a second
// Click elsewhere under the folder is a duplicate.
void LocalizationResources::LoadSounds(std::string_view folder, bool multilanguage) {
    for (const std::string& path : engine::Resources::PathsUnder<engine::SoundBuffer>(folder))
        AddSound(path.substr(path.rfind('/') + 1), engine::Resources::Load<engine::SoundBuffer>(path), multilanguage);
}

// The cast to unsigned char matters because tolower is undefined for negative values, which bytes
// outside ASCII can have.
static std::string Lower(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

void LocalizationStorage::AddSound(const std::string& name, std::shared_ptr<engine::SoundBuffer> clip,
                                   bool multilanguage) {
    Sounds& sounds = multilanguage ? language_sounds : nonlanguage_sounds;
    // A duplicate is thrown and caught right here, so it is logged as an exception but the caller
    // goes on, for instance with the rest of a folder.
    try {
        if (!sounds.emplace(Lower(name), std::move(clip)).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + Lower(name));
    } catch (const std::exception& e) {
        TarvoDebugExtensions::Exception(TarvoDebug::Localization, fmt::format("Can't add sound [{}]", name), e);
    }
}

// The clip is left untouched when the name is not found, so a second lookup can use the same
// variable.
static bool Find(const LocalizationStorage::Sounds& sounds, std::string_view name,
                 std::shared_ptr<engine::SoundBuffer>& clip) {
    auto found = sounds.find(Lower(name));
    if (found == sounds.end()) return false;
    clip = found->second;
    return true;
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, std::shared_ptr<engine::SoundBuffer>& clip) const {
    return Find(language_sounds, name, clip);
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name, std::shared_ptr<engine::SoundBuffer>& clip) const {
    if (nonlanguage_sounds.empty()) {
        clip = nullptr;
        return true;
    }
    return Find(nonlanguage_sounds, name, clip);
}

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

namespace LocalizationManager {

// The storage is put in place before its language starts, because listeners to the language event
// may call back into these functions. A target of None leaves the choice to detection.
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

// The callback of every table load.
static void ResultLoadTextHandler(std::optional<LocalizationText> result, bool successfully, Language lang) {
    if (successfully && result) {
        localizationText = std::move(result);
        // Set before the event: LocalisedText::Refresh leaves its text alone while the loaded
        // language is None.
        localizationText->loaded_lang = lang;
        LocalizationStorage::OnTextLoaded.Invoke(lang);
        return;
    }
    // A missing table falls back to the main language's. With English as main, a failed Russian
    // load asks for English, and a failed English load asks for nothing more, which ends the
    // chain.
    if (lang != Languages::GetMainLanguage()) InitLanguageText(Languages::GetMainLanguage());
    TarvoDebugExtensions::Warning(TarvoDebug::Localization,
                                  fmt::format("Text file for {} not found !", engine::EnumName(lang)));
}

namespace {
bool freshStart = false;  ///< the loop was reset: the next start loads its texts even when they are the loaded ones
}  // namespace

void InitLanguageText(Language lang) {
    const TarvoSettingsData& settings = TarvoSettings::Settings();
    if (settings.locale_text_format == TextFormat::none) return;
    // The flag is read and cleared only when the table is already in this language; loading
    // another language leaves it set.
    if (localizationText && localizationText->loaded_lang == lang && !std::exchange(freshStart, false)) return;
    auto item = std::make_shared<LoadableLangText>(settings.localized_text_path, settings.locale_text_format,
                                                   ResultLoadTextHandler, lang);
    item->LoadOnZeroScene();
}

// The default passed on is not empty, so a key missing from the table gives "####" without the
// error that LocalizationText::Get logs for an empty default.
std::string GetString(std::string_view key) { return GetString(key, kMissingText); }

std::string GetString(std::string_view key, std::string_view defValue) {
    if (localizationText) return localizationText->Get(key, defValue);
    // A project whose text format is none has no table to wait for, so it gets the default without
    // an error.
    if (TarvoSettings::Settings().locale_text_format != TextFormat::none)
        TarvoDebugExtensions::Error(TarvoDebug::Localization,
                                    fmt::format("You try to get the string [{}] {}", key, earlyTryMessage));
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
        // Obsolete and none have no extension.
        default:
            return "";
    }
}

void AddSound(const std::string& name, std::shared_ptr<engine::SoundBuffer> clip, bool multilanguage) {
    if (!clip) {
        TarvoDebugExtensions::Error(TarvoDebug::Localization, "You try to add the NULL AudioClip");
        return;
    }
    if (!storage) {
        TarvoDebugExtensions::Error(TarvoDebug::Localization,
                                    fmt::format("You try to add the AudioClip [{}] {}", name, earlyTryMessage));
        return;
    }
    storage->AddSound(name, std::move(clip), multilanguage);
}

std::shared_ptr<engine::SoundBuffer> GetSound(std::string_view name) {
    if (!storage) {
        TarvoDebugExtensions::Error(TarvoDebug::Localization,
                                    fmt::format("You try to get the AudioClip [{}] {}", name, earlyTryMessage));
        return nullptr;
    }
    std::shared_ptr<engine::SoundBuffer> clip;
    // The current language's clip hides a shared one of the same name. When there are no shared
    // clips at all, the second lookup succeeds with a null clip, so nullptr is returned and no
    // error is logged.
    if (storage->TryGetSoundLang(name, clip) || storage->TryGetSoundNonLang(name, clip)) return clip;
    TarvoDebugExtensions::Error(TarvoDebug::Localization, fmt::format("Sound [{}] not found!", name));
    return nullptr;
}

void InstallStartHook() {
    // A game started afresh in the same process loads its texts again, as a new run does (the texts of the game
    // before stay readable meanwhile): a text already loaded would let its first scene switch skip the load and so
    // reach the first menu a frame later than a new run.
    static bool resetting = false;
    // The guard covers only this registration, so repeated calls add the reset step once; the
    // start hook below is registered at each call.
    if (!resetting) engine::Loop::AddSystem(engine::Loop::Phase::Reset, "localisation", [] { freshStart = true; });
    resetting = true;
    engine::Hooks::BeforeFirstScene([] {
        AwakeStatic::Done("InitLocalization");
        // With asset bundles allowed no storage is installed here, and it stays null until
        // Initialize is called.
        if (TarvoSettings::AllowedAssetBundles()) return;
        Initialize(std::make_shared<LocalizationResources>(), Language::None);
    });
}

// The events are static and outlive the storage, so their listeners are dropped here too.
void Reset() {
    storage.reset();
    localizationText.reset();
    LocalizationStorage::OnLanguageLoaded.Clear();
    LocalizationStorage::OnTextLoaded.Clear();
}

}  // namespace LocalizationManager

}  // namespace framework
