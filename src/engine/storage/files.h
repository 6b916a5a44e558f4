#pragma once

#include <cstddef>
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

/// The largest file the game reads whole: anything larger is taken for damage (a run-away writer, a device).
constexpr size_t kLargestRead = size_t{64} << 20;

enum class ReadOutcome {
    Read,        ///< the whole content is there
    Missing,     ///< no such file (or no such folder above it)
    Unreadable,  ///< it is there, but cannot be opened or read (permissions, a failing disk)
    NotAFile,    ///< a folder, a pipe, a device or a socket stands at its name
    TooLarge,    ///< more than the limit
};
struct FileRead {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string content;  ///< when read
    std::string problem;  ///< what went wrong, for the log
};
/// Reads a regular file of at most `largest` bytes without ever blocking on what stands at its name: a pipe or a
/// device is refused unopened, not read.
FileRead ReadFile(const std::string& path, size_t largest = kLargestRead);
/// The content of a regular file within the size limit; nothing when it is missing or cannot be read as one.
std::optional<std::string> Read(const std::string& path);
bool Exists(const std::string& path);
bool Remove(const std::string& path);
/// Where damaged files are put aside for whoever can mend them: "damaged" in the data folder.
std::string DamagedFolder();
/// How many put-aside copies of one kind are kept; the oldest go first.
constexpr int kKeptDamagedCopies = 8;
/// Moves the file at `path` (of any type: a pipe or a folder too) into `DamagedFolder` as
/// "<kind>-<UTC time>.json", a name of its own; the oldest copies of that kind beyond `kKeptDamagedCopies` are
/// removed. The new path, or empty (with an error logged) when it could not be moved.
std::string MoveAside(const std::string& path, std::string_view kind);
/// Writes `content` into `DamagedFolder` the same way; the new path, or empty when it could not be written.
std::string WriteAside(std::string_view content, std::string_view kind);
/// A relative name joined under `folder`; empty when the name would leave it ("..", an absolute path).
std::string Inside(const std::string& folder, std::string_view name);
}  // namespace Files

}  // namespace engine
