#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace content::menu {

/// The text of `key` in the player's language.
std::string Text(std::string_view key);
/// Keeps the label under `element` that shows `key`'s text in the player's language when the language changes.
void Localise(engine::Object& element, std::string_view key);

}  // namespace content::menu
