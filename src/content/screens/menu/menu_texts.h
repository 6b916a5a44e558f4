#pragma once

#include <string>
#include <string_view>

namespace content::menu {

/// The text of `key` in the player's language.
std::string Text(std::string_view key);

}  // namespace content::menu
