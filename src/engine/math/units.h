#pragma once

namespace engine {

inline constexpr float kKmhPerMetrePerSecond = 3.6f;           ///< km/h in one m/s
inline constexpr float kDegreesPerRadian = 57.2957795f;        ///< degrees in one radian
inline constexpr float kRadiansPerDegree = 3.14159265f / 180;  ///< radians in one degree

}  // namespace engine
