#pragma once

#include <any>
#include <chrono>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"
#include "framework/core/catched_exception.h"
#include "framework/core/editor_bridge.h"

namespace framework {

namespace Utils {
inline void LogException(const std::exception& e, std::string_view prefix) { CatchedException::Log(prefix, e); }

/// Equal within a millionth of the larger, or within a few of the smallest floats for values near zero.
bool Approximately(float a, float b);

/// The member named `value` ignoring letter case, else `defaultValue`.
template <class E>
requires std::is_enum_v<E> E ToEnum(std::string_view value, E defaultValue = E{}) {
    for (int i = 0; i < engine::detail::kEnumNameRange; ++i) {
        std::string_view name = engine::EnumName(static_cast<E>(i));
        if (name.empty() || name.size() != value.size()) continue;
        bool same = true;
        for (size_t c = 0; c < name.size() && same; ++c)
            same =
                std::tolower(static_cast<unsigned char>(name[c])) == std::tolower(static_cast<unsigned char>(value[c]));
        if (same) return static_cast<E>(i);
    }
    return defaultValue;
}

template <class E>
requires std::is_enum_v<E>
void Add(std::set<std::string>& names, E value) { names.emplace(engine::EnumName(value)); }

/// "Length = n", then "key:\tvalue" a line in the table's order.
template <class K, class V>
std::string ConvertToString(const std::map<K, V>& dic) {
    std::ostringstream text;
    text << "Length = " << dic.size() << '\n';
    for (const auto& [key, value] : dic) text << key << ":\t" << value << '\n';
    return text.str();
}

/// "i:\telement" a line for any sequence, with no header.
template <class Sequence>
std::string EnumerableToString(const Sequence& collection) {
    std::ostringstream text;
    size_t i = 0;
    for (const auto& element : collection) text << i++ << ":\t" << element << '\n';
    return text.str();
}

/// "Length = n", then "i:\telement" a line.
template <class T>
std::string ConvertToString(const std::vector<T>& arr) {
    return "Length = " + std::to_string(arr.size()) + "\n" + EnumerableToString(arr);
}

/// Whether the game runs inside an authoring tool: never.
inline constexpr bool isEditor = EditorBridge::isEditor;
inline std::string GetTargetPlatform() { return EditorBridge::GetTargetPlatform(); }
inline std::string GetApplicationBundle(RuntimePlatform platform) {
    return EditorBridge::GetApplicationBundle(platform);
}

/// The identifier of this install, made on first use and kept in the preferences ("UID").
std::string GetUID();
/// Stores the time now under `prefKey` (ticks since 0001-01-01 marked as local time) and asks for a save.
void SetCurrentTimeToPref(std::string_view prefKey);
/// Whether the time stored under `prefKey` plus `delay` has passed; `defVal` when nothing readable is stored.
bool HasTimePassed(std::string_view prefKey, std::chrono::seconds delay, bool defVal);
/// The time-stamp number of an instant, and back; nothing for a number that is not one.
int64_t EncodeTimeStamp(std::chrono::system_clock::time_point when);
std::optional<std::chrono::system_clock::time_point> DecodeTimeStamp(int64_t stamp);
/// The text with every numeric character reference ("&#233;", "&#x41;") removed, not decoded. A reference
/// without its closing ";" ends the removal: it and the rest of the text stay as written.
std::string UnencodeHtml(std::string text);
/// Where the screen's aspect ratio lies between the two bounds, 0..1 (either order).
float GetAspectDelta(float min_aspect, float max_aspect);
/// Seconds as a stopwatch text, "mm:ss.hh"; minutes are not limited to two digits.
std::string FormatSeconds(float elapsed);
}  // namespace Utils

/// A process-wide scratch store of values by name. Main thread only.
namespace BufferManager {
void SetVar(const std::string& key, std::any value);
void RemoveVar(const std::string& key);
const std::any* Find(const std::string& key);
/// The value under `key` when it is a T, else `defVar`.
template <class T>
T GetVar(const std::string& key, T defVar = T{}) {
    const std::any* found = Find(key);
    if (const T* value = found ? std::any_cast<T>(found) : nullptr) return *value;
    return defVar;
}
}  // namespace BufferManager

}  // namespace framework
