#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Small named values kept for the player between runs, in one file of the data folder. Changes are held in memory
/// until `Save`, which replaces the file atomically.
namespace Preferences {
std::string GetString(std::string_view key, std::string_view fallback = "");
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Writes the file if anything changed since the last save; false when writing failed. Bytes of a value that are
/// not UTF-8 are written as U+FFFD.
bool Save();
/// Forgets what is in memory and reads the file again (a new data folder, or a test).
void Reload();
std::string FilePath();
/// Where a damaged preferences file is put aside before the game starts with defaults, in the same folder.
std::string DamagedCopyPath();
}  // namespace Preferences

}  // namespace engine
