#include "game/hud/text/localized_rich_text.h"

#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"

void LocalizedRichText::OnEnable() {
    Refresh();
    framework::LocalizationStorage::OnLanguageLoaded.Add(this, &LocalizedRichText::Refresh);
}

void LocalizedRichText::OnStart() { Refresh(); }

void LocalizedRichText::OnDisable() {
    framework::LocalizationStorage::OnLanguageLoaded.Remove(this, &LocalizedRichText::Refresh);
}

void LocalizedRichText::Refresh(framework::Language) {
    if (key.empty()) return;
    if (framework::LocalizationManager::loaded_text_lang() == framework::Language::None) return;
    if (engine::Text* shown = Owner().Get<engine::Text>()) shown->text = framework::LocalizationManager::GetString(key);
}
