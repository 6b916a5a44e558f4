#include "framework/localisation/localised_text.h"

#include "engine/scene/object.h"
#include "framework/localisation/localization_manager.h"

namespace framework {

void LocalisedText::OnCreate() {
    Listen(LocalizationStorage::OnLanguageLoaded, &LocalisedText::Refresh);
    Listen(LocalizationStorage::OnTextLoaded, &LocalisedText::Refresh);
}

void LocalisedText::OnEnable() { Refresh(); }

void LocalisedText::Refresh(Language) {
    engine::Text* shown = text ? text.Get() : Owner().Get<engine::Text>();
    if (!shown) return;
    Remember(*shown);
    // Asking before a table is read would only report the early question.
    if (LocalizationManager::loaded_text_lang() == Language::None) return;
    shown->text = Lookup();
}

}  // namespace framework
