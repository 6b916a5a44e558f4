#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(double value);
/// Fixed-point text with `digits` decimals; halves round away from zero; always '.' whatever the locale.
std::string FormatFixed(double value, int digits);
/// The decimal a float was written as, in double precision: 0.1f gives 0.1, not 0.10000000149011612.
double DecimalOf(float value);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);

}  // namespace engine
