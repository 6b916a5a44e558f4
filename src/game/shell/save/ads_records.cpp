/*
 * Supplies the default interstitial triggers and looks up ad-revenue values by bundle key with
 * plain linear searches.
 */
#include "game/shell/save/ads_records.h"

std::deque<InterstitialTriggerEntryData> DefaultInterstitialTriggers() {
    std::deque<InterstitialTriggerEntryData> triggers;
    // Each source starts with its cooldown on and a Frequency of 0.
    for (const char* source : {"main_to_map", "pause_map_change", "respawn_click", "auto_respawn", "car_selection",
                               "scenarios", "arena", "fail"})
        triggers.push_back({.Source = source, .CooldownEnabled = true, .Frequency = 0});
    return triggers;
}

double AdsBundleSave::GetValue(std::string_view key) const {
    for (const AdsBundle& bundle : _bundles)
        if (bundle.Key == key) return bundle.Value;
    return 0;
}

// Overwrites the first entry with this key, the same one GetValue reads, and appends only when
// none matches. The value replaces the old sum; adding to it is up to the caller.
void AdsBundleSave::SetValue(std::string_view key, double value) {
    for (AdsBundle& bundle : _bundles) {
        if (bundle.Key == key) {
            bundle.Value = value;
            return;
        }
    }
    _bundles.push_back({.Key = std::string(key), .Value = value});
}

double AdsBundleData::GetValue(std::string_view key) const {
    if (key == "ads_ad_bundle_1") return ads_ad_bundle_1;
    if (key == "ads_ad_bundle_2") return ads_ad_bundle_2;
    if (key == "ads_ad_bundle_3") return ads_ad_bundle_3;
    return 0;
}
