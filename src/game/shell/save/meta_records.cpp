/*
 * Turns a stored instant text into an out-parameter that failure overwrites too.
 */
#include "game/shell/save/meta_records.h"

bool SevenDaysRewardProgressData::TryParseUtc(std::string_view text, Instant& instant) {
    std::optional<Instant> read = ParseInstant(text);
    instant = read.value_or(Instant{});
    return read.has_value();
}
