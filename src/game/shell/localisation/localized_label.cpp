/*
 * Puts the localised text of a key into a label on enabling, then on each language or table event
 * until disabled. With an empty key the label keeps its text.
 */
#include "game/shell/localisation/localized_label.h"

#include "framework/localisation/localization_manager.h"
#include "game/shell/localisation/follow_texts.h"

void LocalizedLabel::OnEnable() {
    FollowTexts(this, &LocalizedLabel::Refresh);
    Refresh();
}

void LocalizedLabel::OnDisable() { UnfollowTexts(this, &LocalizedLabel::Refresh); }

void LocalizedLabel::Refresh(framework::Language) {
    // Until a table is read the authored text stays, rather than "####".
    if (!text || key.empty() || framework::LocalizationManager::loaded_text_lang() == framework::Language::None) return;
    text->text = framework::LocalizationManager::GetString(key);
}
