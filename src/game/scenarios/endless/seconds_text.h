#pragma once

#include <string>

namespace EndlesRoad {

/// Seconds as the endless road's HUD shows them: at least two whole digits and `decimals` after the point ("09.9",
/// "03", "12.500"); halves round away from zero; a time below zero reads as zero.
std::string SecondsText(float seconds, int decimals);

/// The accent colour's rich-text tag around a figure, as the notices set it apart from their words.
inline constexpr const char* kFigureColour = "<color #FFB200>";

}  // namespace EndlesRoad
