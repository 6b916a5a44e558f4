#include "framework/localisation/language_text.h"

#include "engine/core/enum_names.h"
#include "framework/localisation/localization_manager.h"

namespace framework {

std::string LanguageText::Lookup() const { return LocalizationManager::GetString(engine::EnumName(alias)); }

}  // namespace framework
