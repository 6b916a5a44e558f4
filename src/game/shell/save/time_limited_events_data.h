#pragma once

// The time-limited events and the saved start of their endless rotation.

#include <deque>
#include <string>
#include <vector>

#include "engine/storage/record.h"
#include "game/shell/save/instant.h"
#include "game/shell/save/saved_bounds.h"
#include "game/shell/save/time_span.h"

struct PlayerProgress;

struct TimeLimitedEventsData {
    /// One event of the rotation: a scenario open for its window.
    struct EventData {
        std::string EventName;
        std::string DurationString;  ///< constant time-span form, "2.00:00:00"
        int RecomendedCarID = 0;     ///< the car offered for the event
        std::string ScenarioName;
        bool comingSoon = false;                                     ///< announced, never opens
        std::vector<int> LevelsOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  ///< run's level index to the level played

        /// The event's length; nothing when `DurationString` does not read.
        std::optional<TimeSpan> Duration() const { return ParseTimeSpan(DurationString); }
        void SetDuration(TimeSpan duration) { DurationString = FormatTimeSpan(duration); }

        void Fields(engine::Record& r) {
            r("EventName", EventName);
            r("DurationString", DurationString);
            r("RecomendedCarID", RecomendedCarID, saved::kPlace);
            r("ScenarioName", ScenarioName);
            r("comingSoon", comingSoon);
            r("LevelsOrder", LevelsOrder, saved::kPlace);
        }
    };

    static std::deque<EventData> DefaultEvents();

    bool IsEnabled = true;
    std::deque<EventData> Events = DefaultEvents();

    /// With the feature on and no readable rotation start saved, saves `nowUtc` as the start and answers true.
    static bool EnsureRotationStarted(const Instant& nowUtc, bool isEnabled, PlayerProgress* playerProgress);
    /// Reads a saved rotation start; false (and the zero instant) for an empty or unreadable text.
    static bool TryGetRotationStartUtc(std::string_view text, Instant& instant);
    /// Saves the rotation start in UTC.
    static void SetRotationStartUtc(PlayerProgress& playerProgress, const Instant& instant);

    void Fields(engine::Record& r) {
        r("IsEnabled", IsEnabled);
        r("Events", Events);
    }
};
