#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/safe_event.h"
#include "framework/localisation/language.h"
#include "framework/localisation/localization_text.h"
#include "framework/localisation/text_format.h"

namespace engine {
class SoundBuffer;
}

namespace framework {

/// Holds the current language and raises the language-loaded event. The one implementation reads from the game's
/// resources; one that reads downloaded bundles could take its place.
class LocalizationStorage {
public:
    /// Sound clips by their name in lower case.
    using Sounds = std::map<std::string, std::shared_ptr<engine::SoundBuffer>, std::less<>>;

    /// Raised with the language once it is ready; every localised text listens to it.
    static inline SafeEvent<Language> OnLanguageLoaded;
    /// Raised with the language once its table is in place and `GetString` reads from it; texts shown before a
    /// table arrives take it from here.
    static inline SafeEvent<Language> OnTextLoaded;

    virtual ~LocalizationStorage() = default;
    virtual void InitLanguage(Language required) = 0;
    /// The start language, with the availability check.
    virtual void InitLanguage() = 0;
    Language GetLoadedLang() const;
    bool IsLanguageReady() const { return loadedLang_ != Language::None; }
    /// The current language's clip of that name, found whatever its case.
    virtual bool TryGetSoundLang(std::string_view name, std::shared_ptr<engine::SoundBuffer>& clip) const;
    /// The same among the clips every language shares; with none at all it finds "no clip" without fault.
    virtual bool TryGetSoundNonLang(std::string_view name, std::shared_ptr<engine::SoundBuffer>& clip) const;
    /// Adds a clip under its lower-case name; a name already there keeps the first clip and logs the second.
    void AddSound(const std::string& name, std::shared_ptr<engine::SoundBuffer> clip, bool multilanguage);

protected:
    void SetReadyLanguage(Language lang, bool save);
    Language loadedLang_ = Language::None;
    Sounds language_sounds, nonlanguage_sounds;
};

/// Reads the sounds from the game's resources: those of every language under "Sounds/NonLanguage/", those of
/// one language under "Sounds/MultiLanguage/<Language>/"; a clip's name is the last part of its path.
class LocalizationResources : public LocalizationStorage {
public:
    static constexpr std::string_view multilanguage_path = "Sounds/MultiLanguage/";
    static constexpr std::string_view nonlanguage_path = "Sounds/NonLanguage/";

    LocalizationResources();
    void InitLanguage(Language required) override;
    void InitLanguage() override;

private:
    void LoadSounds(std::string_view folder, bool multilanguage);
};

/// What the rest of the game calls for languages and texts.
namespace LocalizationManager {
inline constexpr std::string_view kMissingText = "####";

void Initialize(std::shared_ptr<LocalizationStorage> storage, Language target);
void SetLanguage(Language lang);
Language GetLanguage();
/// The language of the loaded table; None while there is none.
Language loaded_text_lang();
/// Starts loading the table of `lang` (queued for the next switch; at once outside the boot scene).
void InitLanguageText(Language lang);
std::string GetString(std::string_view key);
std::string GetString(std::string_view key, std::string_view defValue);
std::string FileExtension(TextFormat format);
/// Adds a clip to the current language's sounds (`multilanguage`) or to those every language shares.
void AddSound(const std::string& name, std::shared_ptr<engine::SoundBuffer> clip, bool multilanguage);
/// The clip of that name, the current language's first; nullptr when there is none.
std::shared_ptr<engine::SoundBuffer> GetSound(std::string_view name);
/// The language-loaded event under its second name.
inline SafeEvent<Language>& OnLangChange = LocalizationStorage::OnLanguageLoaded;
/// The load-time hook that makes the start language ready.
void InstallStartHook();
/// No storage and no table; for tests and a restart.
void Reset();
}  // namespace LocalizationManager

/// Voice and effect clips by name, for the sound code.
namespace LanguageAudio {
/// `LocalizationManager::GetSound(name)`; `multilanguage` is accepted and not used.
inline std::shared_ptr<engine::SoundBuffer> GetSoundByName(std::string_view name, bool) {
    return LocalizationManager::GetSound(name);
}
}  // namespace LanguageAudio

}  // namespace framework
