/*
 * Sorts car parts by name into kinds, and kinds into marks of the damage indicator. Both lookups
 * are total: an unlisted name gives `other`, and a kind without a mark gives `none`, so callers
 * test for those values.
 */
#include "game/damage/part_kind.h"

PartKind PartKindNamed(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        PartKind kind;
    } kNames[] = {{"body", PartKind::body},
                  {"hood", PartKind::hood},
                  {"glass", PartKind::glass},
                  {"frontBumper", PartKind::frontBumper},
                  {"backBumper", PartKind::backBumper},
                  {"door_FL", PartKind::doorFL},
                  {"door_FR", PartKind::doorFR},
                  {"door_RL", PartKind::doorRL},
                  {"door_RR", PartKind::doorRR},
                  {"fender_FL", PartKind::fenderFL},
                  {"fender_FR", PartKind::fenderFR},
                  {"Engine", PartKind::engine},
                  {"Radiator", PartKind::radiator}};
    // The match is exact and case-sensitive: "hood" gives `hood`, while "Hood" falls through to
    // `other`.
    for (const auto& named : kNames)
        if (named.name == name) return named.kind;
    return PartKind::other;
}

DamageMark MarkOf(PartKind kind) {
    switch (kind) {
        case PartKind::frontBumper:
            return DamageMark::frontBumper;
        case PartKind::fenderFL:
            return DamageMark::leftFender;
        case PartKind::fenderFR:
            return DamageMark::rightFender;
        // Front and rear doors of a side share one mark, so damage to `doorFL` or `doorRL` shows
        // on mark 5.
        case PartKind::doorFL:
        case PartKind::doorRL:
            return DamageMark::leftDoors;
        case PartKind::doorFR:
        case PartKind::doorRR:
            return DamageMark::rightDoors;
        case PartKind::backBumper:
            return DamageMark::backBumper;
        case PartKind::radiator:
            return DamageMark::radiator;
        case PartKind::engine:
            return DamageMark::engine;
        // Hood, body and glass end here. So does `wheel`, as the kind does not tell which wheel it
        // is; `WheelMarkOf` takes the id instead, so wheel 2 gets 8 + 2 = 10.
        default:
            return DamageMark::none;
    }
}
