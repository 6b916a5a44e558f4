#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/safe_event.h"
#include "game/services/attribution_settings.h"

namespace ads {
struct AdMetadata;
}

/// Attribution over the local back end's attribution file: it waits for the ads service to start, announces that
/// attribution may now start, and on request connects, with each stage reported to the analytics.
class AttributionProvider {
public:
    static constexpr const char* kCallbackObject = "AttributionCallbackObject";
    static constexpr const char* kTrackerEvent = "Attribution_sdk_init";
    static constexpr const char* kSdkVersion = "local-1";

    static inline framework::SafeEvent<> OnAttributionReadyForInit;
    /// One-shot: raised once, then emptied.
    static inline framework::SafeEvent<> OnInitialized, OnInitializedFailed;

    /// Follows the ads manager's start; before the first scene.
    static void Subscribe();
    /// The shipped settings, read on first use; throws when they are missing.
    static const AttributionSettings& Settings();
    static void SetSettings(std::optional<AttributionSettings> settings) { settings_ = std::move(settings); }
    /// Connects attribution; every failure is logged and reported, none is thrown.
    static void InitAttribution();
    static bool IsInitialized() { return initialized_; }
    /// Unsubscribed, settings forgotten; for tests and a restart.
    static void Reset();

private:
    static void OnMediationInitialized();
    static void ForwardRevenue(const ads::AdMetadata& impression);
    static void Track(std::string_view status, std::string_view message = {});

    static inline std::optional<AttributionSettings> settings_;
    static inline double initStartTime_ = 0;
    static inline bool initialized_ = false;
};
