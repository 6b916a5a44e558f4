/*
 * Rounds, formats and interpolates numbers. FormatFixed prints surplus decimals and rounds the
 * text itself, while DecimalOf goes through a float's shortest text. The interpolation helpers
 * share Clamp01, so Lerp and InverseLerp never extrapolate.
 */
#include "engine/math/numbers.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace engine {

int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string FormatFixed(double value, int digits) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    if (digits < 0) digits = 0;
    // The exact decimal expansion, rounded by hand so that halves go away from zero (0.125 -> "0.13").
    std::string text = fmt::format("{:.{}f}", std::fabs(value), digits + 30);
    size_t point = text.find('.');
    // Index of the first dropped digit, which alone decides the rounding: 0.125 to 2 digits reads
    // the '5' at index 4.
    size_t cut = point + 1 + static_cast<size_t>(digits);
    bool roundUp = text[cut] >= '5';
    text.resize(digits == 0 ? point : cut);
    if (roundUp) {
        int i = static_cast<int>(text.size()) - 1;
        for (; i >= 0; --i) {
            if (text[i] == '.') continue;
            if (text[i] == '9') {
                text[i] = '0';
            } else {
                ++text[i];
                break;
            }
        }
        // The carry ran off the front, every kept digit having been 9: 9.99 to 1 digit goes "9.9",
        // "0.0", then "10.0".
        if (i < 0) text.insert(text.begin(), '1');
    }
    // Tested after rounding, so -0.001 to 2 digits gives "0.00" without a minus.
    bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) text.insert(text.begin(), '-');
    return text;
}

double DecimalOf(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double decimal = value;
    std::from_chars(text, written.ptr, decimal);
    return decimal;
}

float Clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float value) { return a == b ? 0 : Clamp01((value - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
