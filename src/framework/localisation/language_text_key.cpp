#include "framework/localisation/language_text_key.h"

#include "engine/scene/object.h"
#include "framework/localisation/localization_manager.h"

namespace framework {

void LanguageTextKey::OnEnable() {
    Refresh();
    LocalizationStorage::OnLanguageLoaded.Add(this, &LanguageTextKey::Refresh);
    LocalizationStorage::OnTextLoaded.Add(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::OnDisable() {
    LocalizationStorage::OnLanguageLoaded.Remove(this, &LanguageTextKey::Refresh);
    LocalizationStorage::OnTextLoaded.Remove(this, &LanguageTextKey::Refresh);
}

void LanguageTextKey::Refresh(Language) {
    engine::Text* shown = text ? text.Get() : Owner().Get<engine::Text>();
    if (!shown) return;
    if (defaultValue.empty()) defaultValue = shown->text;
    // Before any table is read the authored text stands: asking now would only report the early question.
    if (LocalizationManager::loaded_text_lang() == Language::None) return;
    shown->text = LocalizationManager::GetString(text_key, defaultValue);
}

}  // namespace framework
