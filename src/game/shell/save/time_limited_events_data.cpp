/*
 * Supplies the built-in list of timed events and keeps the start of their rotation as text in the
 * player's progress. A start is written only when the feature is on and the saved text does not
 * read, so a readable start stays as it is on later calls.
 */
#include "game/shell/save/time_limited_events_data.h"

#include "game/shell/save/player_progress.h"

std::deque<TimeLimitedEventsData::EventData> TimeLimitedEventsData::DefaultEvents() {
    const std::string twoDays = "2.00:00:00";
    // Entries that give no `LevelsOrder`, such as "CRAZY DRIVER", keep the member's default order
    // of 0 to 9.
    return {
        {.EventName = "SURVIVAL RUN",
         .DurationString = twoDays,
         .RecomendedCarID = 37,
         .ScenarioName = "EndlesRace2Bots",
         .comingSoon = false,
         .LevelsOrder = {0, 1, 3, 4, 15, 2, 7, 11, 6, 10, 5, 16, 12, 17, 9, 18, 23, 20, 19, 14, 13, 21, 22, 8, 24}},
        {.EventName = "OFF-ROAD",
         .DurationString = twoDays,
         .RecomendedCarID = 57,
         .ScenarioName = "Michigan_OffRoad",
         .comingSoon = false,
         .LevelsOrder = {0, 8, 3, 5, 2, 6, 1, 7, 4, 9}},
        {.EventName = "CRAZY DRIVER",
         .DurationString = twoDays,
         .RecomendedCarID = 66,
         .ScenarioName = "Accident Scenario_Crazy Driver",
         .comingSoon = false},
        {.EventName = "HEAVY DELIVERY",
         .DurationString = "1.00:00:00",
         .RecomendedCarID = 37,
         .ScenarioName = "Test2",
         .comingSoon = true},
    };
}

bool TimeLimitedEventsData::EnsureRotationStarted(const Instant& nowUtc, bool isEnabled,
                                                  PlayerProgress* playerProgress) {
    if (!playerProgress || !isEnabled) return false;
    Instant saved;
    // An empty or unreadable text counts as not started, so the line below replaces it.
    if (TryGetRotationStartUtc(playerProgress->RotationStartUtcString, saved)) return false;
    SetRotationStartUtc(*playerProgress, nowUtc);
    return true;
}

bool TimeLimitedEventsData::TryGetRotationStartUtc(std::string_view text, Instant& instant) {
    std::optional<Instant> read = ParseInstant(text);
    instant = read.value_or(Instant{});
    return read.has_value();
}

void TimeLimitedEventsData::SetRotationStartUtc(PlayerProgress& playerProgress, const Instant& instant) {
    // The text is marked UTC whatever kind the given instant carries; its `utc` value goes in
    // unchanged.
    playerProgress.RotationStartUtcString = FormatInstant({.utc = instant.utc, .kind = InstantKind::Utc});
}
