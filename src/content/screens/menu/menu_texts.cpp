#include "content/screens/menu/menu_texts.h"

#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/shell/localisation/localized_label.h"

namespace content::menu {

namespace {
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
    label->Owner().Add<LocalizedLabel>([&](LocalizedLabel& made) {
        made.key = key;
        made.text = label;
    });
}

}  // namespace content::menu
