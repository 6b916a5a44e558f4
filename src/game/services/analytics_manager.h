#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/safe_event.h"
#include "game/services/analytics_fields.h"

namespace engine {
class Scene;
}

/// The framework's own event names.
enum class AnalyticsEvents {
    StartApplication,
    CloseApplication,
    LogScreen,
    Promo,
    VersionApplication,
    Custom,
    LevelComplete,
    DownloadFromServer,
    Notification
};

/// Every analytics event passes here: the name is checked, other calling styles become fields, a change of scene
/// logs a screen event, and subscribers (the back-end sink) receive what passes.
class AnalyticsManager {
public:
    static constexpr char field_separator = ';';
    static constexpr char value_separator = ':';
    static constexpr int event_name_limit = 40;
    static constexpr const char* default_field_name = "message";

    static inline framework::SafeEvent<const std::string&, const AnalyticsFields*> OnLogEvent;
    /// Subscribers may change the screen name before it is logged.
    static inline framework::SafeEvent<std::string&, engine::Scene&> OnScreenViewLog;
    static inline int game_mode = 0;

    static void Log(std::string_view name, const AnalyticsFields* fields = nullptr);
    static void Log(std::string_view name, const AnalyticsFields& fields) { Log(name, &fields); }
    /// {"message": value}; no fields when the value is empty.
    static void Log(std::string_view name, std::string_view value);
    static void Log(AnalyticsEvents event, std::string_view value);
    static void Log(std::string_view name, std::string_view fieldName, AnalyticsValue value);
    /// Fields parsed from "key:value;key:value".
    static void LogEvent(std::string_view name, std::string_view message);
    static void LogStartApplication();

    static std::string ConvertFieldsToString(const AnalyticsFields* fields);
    /// Pieces split at ';', key and value at ':'; a value of digits with at most one '.' becomes a number, read
    /// with '.' as the decimal point whatever the device's language. Nothing when a key repeats.
    static std::optional<AnalyticsFields> ConvertStringToFields(std::string_view message);

    /// Logs a screen event on each change of the active scene from now on; calling it again changes nothing.
    static void FollowScenes();
    static void Reset();

private:
    static void OnSceneChanged(engine::Scene* previous, engine::Scene* next);
};

std::string_view AnalyticsEventName(AnalyticsEvents event);
