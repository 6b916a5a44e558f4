#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Small named values kept for the player between runs, in one file of the data folder. Changes are held in memory
/// until `Save`, which replaces the file atomically.
namespace Preferences {
/// What reading the file found wrong, for the player to be told.
struct LoadProblem {
    enum Kind {
        None,
        Damaged,     ///< not a readable preferences file: moved to `copy`, and the game starts with defaults
        Unreadable,  ///< there but not readable (or damaged and not movable): left alone, and nothing is saved
    };
    Kind kind = None;
    std::string copy;  ///< where a damaged file was put
};

std::string GetString(std::string_view key, std::string_view fallback = "");
/// A string value as it stands, any other value as its JSON text (`isString` tells which); nothing when the key is
/// absent.
std::optional<std::string> GetText(std::string_view key, bool* isString = nullptr);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Writes the file if anything changed since the last save; false when writing failed, and always while the file
/// that was there could not be read. Bytes of a value that are
/// not UTF-8 are written as U+FFFD.
bool Save();
/// Forgets what is in memory and reads the file again (a new data folder, or a test).
void Reload();
std::string FilePath();
/// What the read of the file (the first use after a start or a `Reload`) found wrong.
LoadProblem Problem();
}  // namespace Preferences

}  // namespace engine
