#pragma once

// What the events window writes on an event's card: its countdown and how far the player has come.

#include <string>

#include "game/shell/events/event_rotation.h"

namespace EventTexts {

/// "1 DAYS 02:03:04" with a whole day or more, else "02:03:04"; a span below zero reads as zero.
std::string SpanText(TimeSpan span);
/// "COMING SOON" for an announced event, "ENDS IN " and the time left while it runs, else "STARTS IN " and the
/// time until it opens.
std::string DurationText(bool comingSoon, const EventRotation::EventTimingInfo& timing);
/// "3/10 STAGE": the stored progress, held within 0 .. `levels`, of `levels`.
std::string StageText(int progress, int levels);

}  // namespace EventTexts
