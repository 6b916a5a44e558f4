#pragma once

// When interstitials may show, and the ad-revenue sums and thresholds of the revenue analytics.

#include <deque>
#include <string>
#include <string_view>

#include "engine/storage/record.h"
#include "game/shell/save/saved_bounds.h"

/// Seconds before the first interstitial of a run, and between later ones.
struct InterstitialTimerData {
    int FirstTimer = 120;
    int NextTimer = 60;

    void Fields(engine::Record& r) {
        r("FirstTimer", FirstTimer, saved::kTimerSeconds);
        r("NextTimer", NextTimer, saved::kTimerSeconds);
    }
};

/// The interstitial rule of one trigger source ("respawn_click", "fail"...).
struct InterstitialTriggerEntryData {
    std::string Source;
    bool CooldownEnabled = false;
    int Frequency = 0;

    void Fields(engine::Record& r) {
        r("Source", Source);
        r("CooldownEnabled", CooldownEnabled);
        r("Frequency", Frequency, saved::kCount);
    }
};

std::deque<InterstitialTriggerEntryData> DefaultInterstitialTriggers();

struct InterstitialTriggersData {
    std::deque<InterstitialTriggerEntryData> Triggers = DefaultInterstitialTriggers();
    void Fields(engine::Record& r) { r("Triggers", Triggers); }
};

struct AdsBundle {
    std::string Key;
    double Value = 0;

    void Fields(engine::Record& r) {
        r("Key", Key);
        r("Value", Value, saved::kRevenue);
    }
};

/// Running ad-revenue sums by bundle key.
struct AdsBundleSave {
    std::deque<AdsBundle> _bundles;

    /// The sum under that key (the first entry, should there be several), 0 when there is none.
    double GetValue(std::string_view key) const;
    void SetValue(std::string_view key, double value);

    void Fields(engine::Record& r) { r("_bundles", _bundles); }
};

/// Revenue thresholds of the three ad bundles. They were single-precision 0.1, 0.2 and 0.3, and the saved doubles keep
/// those values rather than the exact decimals.
struct AdsBundleData {
    double ads_ad_bundle_1 = static_cast<double>(0.1f);
    double ads_ad_bundle_2 = static_cast<double>(0.2f);
    double ads_ad_bundle_3 = static_cast<double>(0.3f);

    /// The threshold of a bundle key; 0 for any other key.
    double GetValue(std::string_view key) const;

    void Fields(engine::Record& r) {
        r("ads_ad_bundle_1", ads_ad_bundle_1);
        r("ads_ad_bundle_2", ads_ad_bundle_2);
        r("ads_ad_bundle_3", ads_ad_bundle_3);
    }
};
