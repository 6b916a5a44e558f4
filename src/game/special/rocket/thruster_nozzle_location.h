#pragma once

#include <array>

/// Where a rocket nozzle sits on the car. The bottom four lift it, the two rear mains boost it, the rest (tops and
/// sides) turn it in the air.
enum class ThrusterNozzleLocation {
    RearMainLeft = 0,
    RearMainRight = 1,
    FrontLeftTop = 2,
    FrontRightTop = 3,
    FrontLeftBottom = 4,
    FrontRightBottom = 5,
    RearLeftTop = 6,
    RearRightTop = 7,
    RearLeftBottom = 8,
    RearRightBottom = 9,
    SideLeft = 10,
    SideRight = 11,
};

inline constexpr int kNozzleLocationCount = 12;

inline constexpr std::array<ThrusterNozzleLocation, 4> kBottomNozzles = {
    ThrusterNozzleLocation::FrontLeftBottom, ThrusterNozzleLocation::FrontRightBottom,
    ThrusterNozzleLocation::RearLeftBottom, ThrusterNozzleLocation::RearRightBottom};

inline constexpr std::array<ThrusterNozzleLocation, 2> kMainNozzles = {ThrusterNozzleLocation::RearMainLeft,
                                                                       ThrusterNozzleLocation::RearMainRight};

inline bool IsBottomNozzle(ThrusterNozzleLocation at) {
    for (ThrusterNozzleLocation bottom : kBottomNozzles)
        if (bottom == at) return true;
    return false;
}

/// Every place but the main and bottom nozzles: the four tops, both sides and any later one.
inline bool IsAttitudeNozzle(ThrusterNozzleLocation at) {
    return !IsBottomNozzle(at) && at != ThrusterNozzleLocation::RearMainLeft &&
           at != ThrusterNozzleLocation::RearMainRight;
}
