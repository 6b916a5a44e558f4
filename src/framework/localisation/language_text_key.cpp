#include "framework/localisation/language_text_key.h"

#include "framework/localisation/localization_manager.h"

namespace framework {

void LanguageTextKey::Remember(const engine::Text& shown) {
    if (defaultValue.empty()) defaultValue = shown.text;
}

std::string LanguageTextKey::Lookup() const { return LocalizationManager::GetString(text_key, defaultValue); }

}  // namespace framework
