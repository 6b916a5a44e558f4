#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/safe_event.h"
#include "framework/localisation/language.h"
#include "framework/localisation/localization_text.h"
#include "framework/localisation/text_format.h"

namespace framework {

/// Holds the current language and raises the language-loaded event. The one implementation reads from the game's
/// resources; one that reads downloaded bundles could take its place.
class LocalizationStorage {
public:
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

protected:
    void SetReadyLanguage(Language lang, bool save);
    Language loadedLang_ = Language::None;
};

class LocalizationResources : public LocalizationStorage {
public:
    void InitLanguage(Language required) override;
    void InitLanguage() override;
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
/// The load-time hook that makes the start language ready.
void InstallStartHook();
/// No storage and no table; for tests and a restart.
void Reset();
}  // namespace LocalizationManager

}  // namespace framework
