#include "game/hud/ui/localized_rich_text.h"

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "framework/localisation/localization_manager.h"

namespace {
auto& OnLanguageLoaded = framework::LocalizationStorage::OnLanguageLoaded;
}

void LocalizedRichText::OnEnable() {
    Refresh(framework::Language::None);
    OnLanguageLoaded.Add(this, &LocalizedRichText::Refresh);
}

void LocalizedRichText::OnStart() { Refresh(framework::Language::None); }

void LocalizedRichText::OnDisable() { OnLanguageLoaded.Remove(this, &LocalizedRichText::Refresh); }

void LocalizedRichText::Refresh(framework::Language) {
    if (key.empty() || framework::LocalizationManager::loaded_text_lang() == framework::Language::None) return;
    if (engine::Text* text = Owner().Get<engine::Text>()) text->text = framework::LocalizationManager::GetString(key);
}
