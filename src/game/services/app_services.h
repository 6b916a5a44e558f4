#pragma once

#include "framework/core/agent_object.h"

namespace ads {
class LocalMediationManager;
}
namespace backend {
class LocalMobileBackend;
struct LocalBackendSettings;
}  // namespace backend

/// Starts the game's outside services on this machine: the back end with its start-up check, the analytics sink,
/// the crash reports and the ads, whose cards this service moves on with real time every frame.
class AppServices : public framework::AgentObject<AppServices> {
public:
    static constexpr const char* kAdsSettings = "settings/ads.json";
    static constexpr const char* kBackendSettings = "settings/backend.json";
    static constexpr const char* kTimerConfig = "remote/InterstitialTimer_cfg.json";
    static constexpr const char* kTriggersConfig = "remote/InterstitialTriggers_cfg.json";

    /// Starts the services before the first scene, unless the framework's start-up switch is off.
    static void InstallStartHook();
    /// Starts them now; once per run (again after `Stop`, which a reset of the loop calls too).
    static void Start();
    static void Stop();

    static backend::LocalMobileBackend* Backend();
    /// The back end's settings, from the player's folder or the shipped data: among them what its start-up check finds.
    static backend::LocalBackendSettings BackendSettings();
    /// The local ads service, while it serves the ads manager.
    static ads::LocalMediationManager* LocalAds();

private:
    void OnFrame() override;
};
