#pragma once

#include <array>
#include <string>
#include <vector>

struct AdsBundleData;
struct AdsBundleSave;
namespace ads {
struct AdMetadata;
}

/// Running sums of ad revenue, one per bundle; each sum that reaches its threshold is reported and starts again.
struct RevenueBundles {
    static constexpr int kCount = 3;
    static constexpr std::array<const char*, kCount> kNames = {"ads_ad_bundle_1", "ads_ad_bundle_2", "ads_ad_bundle_3"};
    struct Completed {
        int bundle = 0;
        double value = 0;  ///< US dollars
    };

    std::array<double, kCount> sums{};
    /// US dollars; the save game's defaults are single-precision numbers, so they lie just above 0.1, 0.2, 0.3.
    std::array<double, kCount> thresholds = {static_cast<double>(0.1f), static_cast<double>(0.2f),
                                             static_cast<double>(0.3f)};

    /// Adds one impression's revenue to every sum, in bundle order, and returns the bundles it completed.
    std::vector<Completed> Add(double revenue);
};

/// Reports ad revenue in bundles rather than per ad: fullscreen impressions add up, and each bundle's event goes out
/// when its sum passes its threshold. The sums live in the save game, so they carry over between runs.
class AdsBundleAnalytic {
public:
    static constexpr const char* bundle_1 = RevenueBundles::kNames[0];
    static constexpr const char* bundle_2 = RevenueBundles::kNames[1];
    static constexpr const char* bundle_3 = RevenueBundles::kNames[2];

    /// Reads thresholds and sums from the save game and starts counting the ads manager's impressions; once a run.
    static void Initialize();
    static bool IsInitialized() { return initialized; }
    static const RevenueBundles& Bundles() { return bundles; }
    /// Not counting, sums back to zero; for tests and a restart.
    static void Reset();

private:
    static void CheckRevenue(const ads::AdMetadata& impression);

    static inline RevenueBundles bundles;
    static inline bool initialized = false;
};
