#pragma once

#include <string>

#include "engine/storage/record.h"

namespace ads {

/// How the local ads service behaves (the game reads it as remote configuration, so a file in the player's folder
/// overrides the shipped one). Banner and interstitial have no fill unless switched on here.
struct LocalAdsSettings {
    bool banner_fill = false;
    bool interstitial_fill = false;
    bool rewarded_fill = true;
    double rewarded_seconds = 3;       ///< the rewarded card completes after this long on screen
    double interstitial_seconds = 3;   ///< the interstitial card closes itself after this long
    double reward_close_seconds = 1;   ///< a completed rewarded card stays this long, then closes
    double interstitial_interval = 0;  ///< seconds between interstitials; 0 leaves the pacing to the game
    std::string network = "LocalCards";
    float banner_width = 320;  ///< pixels
    float banner_height = 50;
    double impression_revenue = 0;  ///< US dollars a fullscreen card reports it earned; our own cards earn nothing

    void Fields(engine::Record& r) {
        r("banner_fill", banner_fill);
        r("interstitial_fill", interstitial_fill);
        r("rewarded_fill", rewarded_fill);
        r("rewarded_seconds", rewarded_seconds);
        r("interstitial_seconds", interstitial_seconds);
        r("reward_close_seconds", reward_close_seconds);
        r("interstitial_interval", interstitial_interval);
        r("network", network);
        r("banner_width", banner_width);
        r("banner_height", banner_height);
        r("impression_revenue", impression_revenue);
    }
};

}  // namespace ads
