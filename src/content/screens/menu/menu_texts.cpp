/*
 * Fetches strings by key and binds a label to its key by searching for the text it shows, so a
 * label must already hold that key's current text when it is localised.
 */
#include "content/screens/menu/menu_texts.h"

#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/language_text_key.h"
#include "framework/localisation/localization_manager.h"

namespace content::menu {

namespace {
// Searches depth first, the element before its children; with equal texts the first match wins.
engine::Text* FindLabel(engine::Object& element, const std::string& shown) {
    if (engine::Text* text = element.Get<engine::Text>(); text && text->text == shown) return text;
    for (engine::Object* child : element.Children())
        if (engine::Text* found = FindLabel(*child, shown)) return found;
    return nullptr;
}
}  // namespace

std::string Text(std::string_view key) { return framework::LocalizationManager::GetString(key); }

void Localise(engine::Object& element, std::string_view key) {
    engine::Text* label = FindLabel(element, Text(key));
    if (!label) return;
    label->Owner().Add<framework::LanguageTextKey>([&](framework::LanguageTextKey& made) {
        made.text_key = key;
        made.text = label;
    });
}

}  // namespace content::menu
