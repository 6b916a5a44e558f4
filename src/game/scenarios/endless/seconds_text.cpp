/*
 * Clamps negative times to zero, formats them and pads the whole part with zeros.
 */
#include "game/scenarios/endless/seconds_text.h"

#include <algorithm>

#include "engine/math/numbers.h"

namespace EndlesRoad {

std::string SecondsText(float seconds, int decimals) {
    constexpr size_t kWholeDigits = 2;
    std::string text = engine::FormatFixed(std::max(seconds, 0.0f), decimals);
    // Without a point find gives npos, so the whole text counts: "3" becomes "03".
    size_t whole = std::min(text.find('.'), text.size());
    if (whole < kWholeDigits) text.insert(0, kWholeDigits - whole, '0');
    return text;
}

}  // namespace EndlesRoad
