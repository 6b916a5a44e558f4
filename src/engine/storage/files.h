#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The player's folders and safe file writes.
namespace Files {
/// The data folder: $XDG_DATA_HOME/crumple (or ~/.local/share/crumple) unless `SetDataFolder` chose another.
std::string DataFolder();
/// The cache folder: $XDG_CACHE_HOME/crumple (or ~/.cache/crumple), beside a chosen data folder when one was set.
std::string CacheFolder();
void SetDataFolder(std::string folder);

/// Writes to a temporary name, flushes it to disk, then renames it over `path`: a reader sees the old or the new
/// content, never a mix. Creates missing folders. False (with an error logged) when it fails.
bool WriteAtomic(const std::string& path, std::string_view content);
std::optional<std::string> Read(const std::string& path);
bool Exists(const std::string& path);
bool Remove(const std::string& path);
/// A relative name joined under `folder`; empty when the name would leave it ("..", an absolute path).
std::string Inside(const std::string& folder, std::string_view name);
}  // namespace Files

}  // namespace engine
