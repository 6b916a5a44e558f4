#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// The system's clipboard.
namespace Clipboard {
/// Puts `text` on the system clipboard; false when the system refuses (no display to own it).
bool SetText(std::string_view text);
/// Replaces the system clipboard, so that tests can read what was copied; an empty function restores it.
void SetWriter(std::function<bool(std::string_view text)> writer);
}  // namespace Clipboard

}  // namespace engine
