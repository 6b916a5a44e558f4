/*
 * Checks the game's analytics events and hands them to the subscribers of OnLogEvent. The Log and
 * LogEvent overloads build the fields and meet in the Log that takes a field pointer, where the
 * name is checked and, outside mobile devices, the event stops. LogEvent first parses a message
 * string into typed fields. FollowScenes makes a change of the active scene, or a screen reported
 * through SceneLoaderBase::logScreen, a LogScreen event.
 */
#include "game/services/analytics_manager.h"

#include <charconv>

#include "engine/core/device.h"
#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/scenes/scene_loader_base.h"

using framework::TarvoDebug;
namespace Debug = framework::TarvoDebugExtensions;

namespace {

std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The start may equal the size when the text ends in a separator; find then returns npos, the
    // piece is empty and the loop ends after it.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string_view Trim(std::string_view text) {
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// Only digits and at most one point make a number: 12 becomes an int32_t and 1.5 a float, while
// -3, 1e5 and 1.2.3 stay text.
AnalyticsValue TypedValue(std::string_view text) {
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return std::string(text);
    }
    if (text.empty() || points > 1) return std::string(text);
    const char* end = text.data() + text.size();
    if (points == 1) {
        float number = 0;
        auto [at, error] = std::from_chars(text.data(), end, number);
        if (error == std::errc() && at == end) return number;
    } else {
        int32_t number = 0;
        auto [at, error] = std::from_chars(text.data(), end, number);
        // 3000000000 does not fit an int32_t, so from_chars reports a range error and the value
        // falls through to text.
        if (error == std::errc() && at == end) return number;
    }
    return std::string(text);
}
}  // namespace

std::string_view AnalyticsEventName(AnalyticsEvents event) {
    static constexpr std::string_view names[] = {
        "StartApplication", "CloseApplication", "LogScreen",          "Promo",       "VersionApplication",
        "Custom",           "LevelComplete",    "DownloadFromServer", "Notification"};
    // The enum value is the index, so the table has to keep the enum's order and length;
    // AnalyticsBackend::Send compares against the LogScreen entry.
    return names[static_cast<int>(event)];
}

void AnalyticsManager::Log(std::string_view name, const AnalyticsFields* fields) {
    if (name.empty() || static_cast<int>(name.size()) > event_name_limit) {
        Debug::Error(TarvoDebug::Analytics, "Invalid parameter name: Param names can be 1.." +
                                                std::to_string(event_name_limit) + " characters long!");
        return;
    }
    if (engine::Device::IsEditor()) {
        Debug::Log(TarvoDebug::Analytics, std::string(name) + " " + ConvertFieldsToString(fields));
        auto bad = [](std::string_view text) { return text.find_first_of(" :.") != std::string_view::npos; };
        bool invalid = bad(name);
        if (fields)
            for (const auto& [key, value] : *fields) invalid = invalid || bad(key);
        if (invalid) {
            Debug::Error(TarvoDebug::Analytics,
                         "Invalid parameter name: Param names may only contain alphanumeric characters and "
                         "underscores '_', and must start with an alphabetic character.\nName: " +
                             std::string(name));
            return;
        }
    }
    if (!engine::Device::IsMobile()) return;
    const std::string text(name);
    try {
        // A subscriber gets the caller's pointer, to be relied on only during this call; one that
        // keeps the fields must copy them, as AnalyticsBackend::Enqueue does.
        OnLogEvent.Invoke(text, fields);
    } catch (const std::exception& e) {
        Debug::Exception(TarvoDebug::Analytics, "Log Event", e);
    }
}

void AnalyticsManager::Log(std::string_view name, std::string_view value) {
    // An empty value gives an event without fields rather than one with an empty text.
    if (value.empty()) return Log(name, nullptr);
    AnalyticsFields fields{{default_field_name, std::string(value)}};
    Log(name, &fields);
}

void AnalyticsManager::Log(AnalyticsEvents event, std::string_view value) { Log(AnalyticsEventName(event), value); }

void AnalyticsManager::Log(std::string_view name, std::string_view fieldName, AnalyticsValue value) {
    AnalyticsFields fields{{std::string(fieldName), std::move(value)}};
    Log(name, &fields);
}

void AnalyticsManager::LogEvent(std::string_view name, std::string_view message) {
    if (message.empty()) return Log(name, nullptr);
    std::optional<AnalyticsFields> fields = ConvertStringToFields(message);
    // Only a repeated key makes the conversion fail; a message of bare separators gives an empty
    // set and goes on to Log.
    if (!fields) {
        Debug::Error(TarvoDebug::Analytics, "A message repeats a key: " + std::string(message));
        return;
    }
    Log(name, &*fields);
}

void AnalyticsManager::LogStartApplication() { Log(AnalyticsEventName(AnalyticsEvents::StartApplication)); }

std::string AnalyticsManager::ConvertFieldsToString(const AnalyticsFields* fields) {
    std::string text;
    if (!fields) return text;
    for (const auto& [key, value] : *fields) {
        if (!text.empty()) text += field_separator;
        text += key + value_separator + AnalyticsValueText(value);
    }
    return text;
}

std::optional<AnalyticsFields> AnalyticsManager::ConvertStringToFields(std::string_view message) {
    AnalyticsFields fields;
    for (std::string_view piece : SplitDroppingEmpty(message, field_separator)) {
        std::vector<std::string_view> parts = SplitDroppingEmpty(piece, value_separator);
        if (parts.empty()) continue;
        // A piece with a single part is stored under the default name, so two such pieces in one
        // message collide and the conversion fails.
        bool added = parts.size() == 1 ? fields.Add(default_field_name, std::string(parts[0]))
                                       : fields.Add(std::string(parts[0]), TypedValue(Trim(parts[1])));
        if (!added) return std::nullopt;
    }
    return fields;
}

void AnalyticsManager::FollowScenes() {
    // Removing first keeps a repeated call from logging each scene change twice.
    engine::Scenes::OnActiveChanged.Remove(&OnSceneChanged);
    engine::Scenes::OnActiveChanged.Add(&OnSceneChanged);
    // A covered pause that asks the offers changes no scene, so it names the screen it stands for itself.
    framework::SceneLoaderBase::logScreen = [](const std::string& screen) { Log(AnalyticsEvents::LogScreen, screen); };
}

void AnalyticsManager::OnSceneChanged(engine::Scene*, engine::Scene* next) {
    if (!next || next->Name() == "None") return;
    std::string name = next->Name();
    // In mode 2 a scene called Shop is logged as Shop_2; mode 0 leaves the name alone.
    if (game_mode > 0) name += "_" + std::to_string(game_mode);
    OnScreenViewLog.Invoke(name, *next);
    if (!name.empty()) Log(AnalyticsEvents::LogScreen, name);
}

void AnalyticsManager::Reset() {
    OnLogEvent.Clear();
    OnScreenViewLog.Clear();
    game_mode = 0;
    // Undoes both hooks that FollowScenes set, so it has to be called again before scene changes
    // are logged.
    engine::Scenes::OnActiveChanged.Remove(&OnSceneChanged);
    framework::SceneLoaderBase::logScreen = nullptr;
}
