#pragma once

#include <string_view>

/// Where a request for an interstitial comes from; the name is the key of the trigger rules and the "Source" of
/// the trigger event.
enum class InterstitialSource : int {
    none = 0,
    main_to_map = 1,
    pause_map_change = 2,
    respawn_click = 3,
    auto_respawn = 4,
    car_selection = 5,
    tray = 6,
    finish_mission = 7,
    scenarios = 8,
    arena = 9,
    fail = 10
};

std::string_view InterstitialSourceName(InterstitialSource source);
