#pragma once

#include <string_view>

/// What a part of the car is. The car's template sets it once, from the part's name in the car's authoring; the
/// collision manager, the soft parts, the hinges and the skins then ask the kind, never the name.
enum class PartKind : unsigned char {
    other,
    body,
    hood,
    glass,
    frontBumper,
    backBumper,
    doorFL,
    doorFR,
    doorRL,
    doorRR,
    fenderFL,
    fenderFR,
    wheel,
    engine,
    radiator,
};

/// The kind of the part the car's authoring names so ("body", "hood", "glass", "frontBumper", "backBumper",
/// "door_FL", "door_FR", "door_RL", "door_RR", "fender_FL", "fender_FR", "Engine", "Radiator"); `other` for any
/// other name. Wheels are known by where the template builds them, not by name.
PartKind PartKindNamed(std::string_view name);

constexpr bool IsLeftDoor(PartKind kind) { return kind == PartKind::doorFL || kind == PartKind::doorRL; }
constexpr bool IsRightDoor(PartKind kind) { return kind == PartKind::doorFR || kind == PartKind::doorRR; }
constexpr bool IsDoor(PartKind kind) { return IsLeftDoor(kind) || IsRightDoor(kind); }
constexpr bool IsBumper(PartKind kind) { return kind == PartKind::frontBumper || kind == PartKind::backBumper; }
constexpr bool IsFender(PartKind kind) { return kind == PartKind::fenderFL || kind == PartKind::fenderFR; }

/// The marks of the damage indicator, one per part it shows.
enum class DamageMark : int {
    none = -1,
    frontBumper = 0,
    leftFender = 1,
    rightFender = 2,
    radiator = 3,
    engine = 4,
    leftDoors = 5,
    rightDoors = 6,
    backBumper = 7,
    firstWheel = 8,  ///< the wheels are 8 to 11, by the wheel's id
};

/// The mark of a part of that kind; `none` for a part that has none of its own.
DamageMark MarkOf(PartKind kind);
/// The mark of the wheel with that id (0 and 1 the front ones).
constexpr DamageMark WheelMarkOf(int wheel) {
    return static_cast<DamageMark>(static_cast<int>(DamageMark::firstWheel) + wheel);
}
