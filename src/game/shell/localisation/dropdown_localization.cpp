#include "game/shell/localisation/dropdown_localization.h"

#include "framework/localisation/localization_manager.h"
#include "game/shell/localisation/follow_texts.h"

void DropdownLocalization::OnEnable() {
    FollowTexts(this, &DropdownLocalization::Refresh);
    Refresh();
}

void DropdownLocalization::OnDisable() { UnfollowTexts(this, &DropdownLocalization::Refresh); }

void DropdownLocalization::Refresh(framework::Language) {
    if (!dropdown || framework::LocalizationManager::loaded_text_lang() == framework::Language::None) return;
    // The choice of this moment, not the one made before the panel opened: a language change must not undo it.
    int chosen = dropdown->Value();
    dropdown->options.clear();
    for (const std::string& key : optionsKey)
        dropdown->options.push_back(framework::LocalizationManager::GetString(key));
    dropdown->SetValueWithoutNotify(chosen);
}
