#include "game/hud/text/localized_rich_text.h"

#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"

void LocalizedRichText::OnCreate() {
    Listen(framework::LocalizationStorage::OnLanguageLoaded, &LocalizedRichText::Refresh);
}

void LocalizedRichText::OnEnable() { Refresh(); }

void LocalizedRichText::OnStart() { Refresh(); }

void LocalizedRichText::Refresh(framework::Language) {
    if (key.empty()) return;
    if (framework::LocalizationManager::loaded_text_lang() == framework::Language::None) return;
    if (engine::Text* shown = Owner().Get<engine::Text>()) shown->text = framework::LocalizationManager::GetString(key);
}
