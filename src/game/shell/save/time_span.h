#pragma once

// Durations written into the save as text in the constant form: an optional minus, optional whole days and a point,
// hours:minutes:seconds with two digits each, and optionally a point and seven fractional digits ("2.00:00:00").

#include <optional>
#include <string>
#include <string_view>

#include "game/shell/save/instant.h"

using TimeSpan = Instant::Ticks;

std::string FormatTimeSpan(TimeSpan span);
/// Nothing for a text not in the constant form, or with hours above 23 or minutes or seconds above 59.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);
