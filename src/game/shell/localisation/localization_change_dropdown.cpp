/*
 * Fills a dropdown with the available languages and switches the game's language when one is
 * picked. The options are built once, at creation, in the order of _availableLanguages, so an
 * option's index is also the index into that list. Both the selection shown on enabling and the
 * handling of a choice depend on that match.
 */
#include "game/shell/localisation/localization_change_dropdown.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ui/text.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/localization_manager.h"

using framework::Language;

namespace {
/// Each language as its own speakers write it.
constexpr std::array<std::pair<Language, const char*>, 16> kNativeNames = {{
    {Language::Arabic, "العربية"},
    {Language::Chinese, "中文"},
    {Language::Czech, "Čeština"},
    {Language::Dutch, "Nederlands"},
    {Language::English, "English"},
    {Language::French, "Français"},
    {Language::German, "Deutsch"},
    {Language::Italian, "Italiano"},
    {Language::Japanese, "日本語"},
    {Language::Korean, "한국어"},
    {Language::Polish, "Polski"},
    {Language::Portuguese, "Português"},
    {Language::Russian, "Русский"},
    {Language::Spanish, "Español"},
    {Language::Turkish, "Türkçe"},
    {Language::Ukrainian, "Українська"},
}};
}  // namespace

// Taiwanese, for one, has no entry in the table and gets the unknown name. Such a language still
// takes up an option, so the indices after it do not shift.
std::string LocalizationChangeDropdown::NativeName(Language language) {
    for (const auto& [known, name] : kNativeNames)
        if (known == language) return name;
    return kUnknownLanguage;
}

void LocalizationChangeDropdown::OnCreate() {
    _availableLanguages = framework::Languages::available_languages();
    if (!_dropdown) return;
    Listen(*_dropdown, _dropdown->onValueChanged, &LocalizationChangeDropdown::OnValueChanged);
    _dropdown->options.clear();
    for (Language language : _availableLanguages) _dropdown->options.push_back(NativeName(language));
}

void LocalizationChangeDropdown::OnEnable() {
    if (!_dropdown) return;
    Language current = framework::LocalizationManager::GetLanguage();
    ShowCaption(current);
    auto found = std::find(_availableLanguages.begin(), _availableLanguages.end(), current);
    // If the current language is third in the list the value is 2; if it is not offered, -1.
    // Setting it without notifying keeps opening the picker from counting as a choice.
    _dropdown->SetValueWithoutNotify(
        found == _availableLanguages.end() ? -1 : static_cast<int>(found - _availableLanguages.begin()));
}

void LocalizationChangeDropdown::OnValueChanged(int index) {
    // Checked before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(_availableLanguages.size())) return;
    Language chosen = _availableLanguages[static_cast<size_t>(index)];
    framework::LocalizationManager::SetLanguage(chosen);
    ShowCaption(chosen);
}

void LocalizationChangeDropdown::ShowCaption(Language language) {
    if (_currentLanguage) _currentLanguage->text = NativeName(language);
}
