#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/localisation/language.h"

namespace framework {

/// The languages the game offers, the device's language and the player's stored choice.
namespace Languages {
/// The stored choice: a `Language` number; 0 or absent means none.
inline constexpr std::string_view settings_lang_pref = "CurrentLanguage";

const std::vector<Language>& available_languages();
bool IsAvailable(Language lang);
/// Position in the settings' local-storage list; -1 for none and for None.
int IndexOfLocalStorage(Language lang);
inline bool IsLocalStorage(Language lang) { return IndexOfLocalStorage(lang) >= 0; }
/// Stores the choice; the preferences are written next frame, once however often this is called.
void SaveSetting(Language lang);
void SetLanguageByName(std::string_view name);
void SetLanguage(Language lang);
Language GetLanguage();
std::string GetLanguageName();
/// English when it is offered or nothing is, else the first offered language.
Language GetMainLanguage();
/// The offered language after the current one, wrapping; the current one when it is not offered.
Language GetNextLanguage();
Language GetSystemLanguage();
/// The device's language as a platform code, with the remapping of codes that have no language of their own.
Language GetOSLanguage();
/// The platform code of a two-letter language code ("ru" gives 30); unknown codes give 43.
int PlatformCode(std::string_view isoCode);
/// The language to start with: the stored choice when it is offered, else the device's language, or (when
/// `checkAvailable`) its nearest offered neighbour, else the main language.
Language DetectLanguage(bool checkAvailable);
Language DetectLanguageFor(Language system, bool checkAvailable);
/// Russian for Belarusian, Latvian, Lithuanian and Ukrainian.
Language GetOverrideLanguage(Language lang);
/// Spanish for Catalan, Chinese for the platform's simplified and traditional Chinese.
Language FinlterNotSupported(int platformCode);
bool IsMuslim();
}  // namespace Languages

}  // namespace framework
