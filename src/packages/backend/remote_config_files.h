#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend {

/// Remote configuration of this machine: a file of the player's data folder wins over the one shipped in data/.
namespace RemoteConfigFiles {
/// The text of `name`, from the player's data folder when it holds the file, else from the game's data; nothing
/// when neither does or the name leaves its folder.
std::optional<std::string> Read(std::string_view name);
}  // namespace RemoteConfigFiles

}  // namespace backend
