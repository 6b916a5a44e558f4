#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/dropdown.h"
#include "framework/localisation/language.h"

/// The language picker: one option per offered language under its own name ("Русский"), and choosing one switches
/// the game's language, which every open screen follows at once.
class LocalizationChangeDropdown : public engine::Component {
public:
    static constexpr const char* kUnknownLanguage = "Unknown Language";

    engine::Ref<engine::Dropdown> _dropdown;
    engine::Ref<engine::Text> _currentLanguage;  ///< optional caption of the language in use

    /// A language's name in that language; "Unknown Language" for one the game has no name for.
    static std::string NativeName(framework::Language language);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnValueChanged(int index);
    void ShowCaption(framework::Language language);

    std::vector<framework::Language> _availableLanguages;
};
