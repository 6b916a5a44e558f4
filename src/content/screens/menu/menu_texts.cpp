#include "content/screens/menu/menu_texts.h"

#include "framework/localisation/localization_manager.h"

namespace content::menu {

std::string Text(std::string_view key) { return framework::LocalizationManager::GetString(key); }

}  // namespace content::menu
