/*
 * Brings up attribution through the local mobile back end in two steps. Subscribe waits for the
 * mediation manager's start, whose handler queues revenue forwarding if the settings ask for it
 * and then raises OnAttributionReadyForInit. InitAttribution is a separate call: it loads the
 * settings, sends the instance, consent and connect commands in that order, and raises
 * OnInitialized or OnInitializedFailed. The state is static and shared by the whole process, so
 * Reset has to run before the sequence can start afresh.
 */
#include "game/services/attribution_provider.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/storage/record.h"
#include "game/services/ads_manager.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/mobile_backend.h"
#include "packages/backend/remote_config_files.h"

namespace {
using backend::BackendParameter;

constexpr const char* kPlatform = "Android";  // the platform the game reports itself as
constexpr const char* kInstaller = "local";   // no store installed this build
// Only the address matters: it identifies the ad impression subscription, which has no owner
// object, so that Reset can find and remove it.
const char kAttributionKey = 0;

/// Marks the persistent object that attribution callbacks are addressed to.
class AttributionCallback : public engine::Component {};

// Throws instead of returning null, so a missing back end ends in InitAttribution's catch.
// ForwardRevenue and Track look in the registry themselves and do nothing when it is absent.
backend::MobileBackend& Backend() {
    backend::MobileBackend* found = backend::BackendRegistry::Find(backend::BackendRegistry::kLocal);
    if (!found) throw std::runtime_error("no attribution back end");
    return *found;
}

// The static reference outlives the call, so a repeated InitAttribution finds the first object
// instead of making a second one with the same name.
void EnsureCallbackObject() {
    static engine::Ref<AttributionCallback> callback;
    if (callback) return;
    engine::Object& object = engine::NewObject(AttributionProvider::kCallbackObject);
    engine::KeepAcrossScenes(object);
    callback = &object.Add<AttributionCallback>();
}

std::string Seconds(double seconds) { return fmt::format("{:.3f}", seconds); }

/// The run's wall-clock start in milliseconds, taken when first asked.
const std::string& SessionId() {
    // A function-level static is initialised once, so events sent by one process share this id.
    // Reset does not renew it.
    static const std::string id = fmt::format(
        "{}", std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::Now().time_since_epoch()).count());
    return id;
}
}  // namespace

void AttributionProvider::Subscribe() {
    AdsManager::OnMediationManagerInitialized.Add(OnMediationInitialized);
    engine::Log::Info("[Attribution] :: Subscribed for Mediation initialization. Time: {}",
                      Seconds(engine::Time::Unscaled()));
}

void AttributionProvider::OnMediationInitialized() {
    // Unsubscribing first makes this a one-time step; a second signal would otherwise queue the
    // revenue hook again and announce readiness twice.
    AdsManager::OnMediationManagerInitialized.Remove(OnMediationInitialized);
    bool forwardRevenue = false;
    try {
        // Settings throws when the file is missing or unreadable. Catching it here keeps readiness
        // announced below, and InitAttribution then meets the same problem and reports it as a
        // failed start.
        forwardRevenue = Settings().isIrldEnabled;
    } catch (const std::exception& error) {
        engine::Log::Error("[Attribution] :: {}", error.what());
    }
    // The impression hook is attached from OnInitialized, so no revenue is forwarded before the
    // connect command has gone out. The plus sign turns the lambda into a plain function pointer.
    if (forwardRevenue)
        OnInitialized.Add(+[] {
            engine::Log::Info("[Attribution] :: IRLD enabled.");
            AdsManager::OnAdImpression.Add(static_cast<engine::Tracked*>(nullptr), &kAttributionKey, ForwardRevenue);
        });
    OnAttributionReadyForInit.Invoke();
}

// Only a successful read is cached, so after a throw the next call tries the file again. The
// reference points into settings_, so callers should not keep it past Reset or SetSettings.
const AttributionSettings& AttributionProvider::Settings() {
    if (settings_) return *settings_;
    std::optional<std::string> text = backend::RemoteConfigFiles::Read(AttributionSettings::kPath);
    AttributionSettings read;
    if (!text || !engine::FromJson(*text, read))
        throw std::runtime_error(
            "Attribution settings not found. To create settings select: "
            "Assets/Attribution/Attribution Settings in editor menu");
    settings_ = read;
    return *settings_;
}

void AttributionProvider::InitAttribution() {
    // Must precede the first Track, which subtracts it. If this runs at 12.0 s and the connection
    // succeeds at 12.5 s, the success event carries since_init_time 0.5 and since_startup_time
    // 12.5.
    initStartTime_ = engine::Time::Unscaled();
    Track("start");
    engine::Log::Info("[Attribution] :: Start of initialize. Time: {}", Seconds(initStartTime_));
    try {
        const AttributionSettings& settings = Settings();
        EnsureCallbackObject();
        backend::MobileBackend& backend = Backend();
        backend.Attribution("instance", {BackendParameter::Secret("app_key", settings.androidKey),
                                         BackendParameter::Integer("app_store_type", settings.appStoreType)});
        if (settings.limitUserTracking) {
            // The local back end has no consent platform: nobody has consented.
            backend.Attribution("consent", {BackendParameter::Flag("opt_in", false)});
            engine::Log::Info("[Attribution] :: Consent status {}.", false);
        } else {
            backend.Attribution("opt_in", {BackendParameter::Flag("opt_in", true)});
            engine::Log::Info("[Attribution] :: Set OptIn.");
        }
        backend.Attribution("connect", {});
        // Set before the event so that a listener asking IsInitialized gets true. The event is
        // emptied as it is raised, so a second InitAttribution does not attach ForwardRevenue
        // again.
        initialized_ = true;
        OnInitialized.InvokeAndClear();
        Track("success");
        engine::Log::Info("[Attribution] :: Initialized. Time: {}", Seconds(engine::Time::Unscaled()));
        if (settings.sendAttributionInfo) backend.Attribution("attribution_info", {});
        if (settings.sendInstallerName)
            backend.Attribution("installer_name", {BackendParameter::Text("installer", kInstaller)});
    } catch (const std::exception& error) {
        // When the failure comes before the connect, OnInitialized still holds its listeners, and
        // a later successful attempt reaches them.
        engine::Log::Error("[Attribution] :: Initialization error: {}", error.what());
        Track("fail", error.what());
        OnInitializedFailed.InvokeAndClear();
    }
}

// The back end is looked up for each impression, and the impression is dropped without a log line
// when there is none. The currency is fixed, so the revenue is reported as US dollars whatever the
// network.
void AttributionProvider::ForwardRevenue(const ads::AdMetadata& impression) {
    if (backend::MobileBackend* backend = backend::BackendRegistry::Find(backend::BackendRegistry::kLocal))
        backend->Attribution(
            "ad_revenue",
            {BackendParameter::Text("network", impression.network),
             BackendParameter::Text("ad_type", std::string(ads::AdTypeName(impression.type))),
             BackendParameter::Number("revenue", impression.revenue), BackendParameter::Text("currency", "USD")});
}

// Sends one stage of the start to the analytics. Without a back end it returns before logging, so
// that kind of failure shows only in InitAttribution's own error line.
void AttributionProvider::Track(std::string_view status, std::string_view message) {
    backend::MobileBackend* backend = backend::BackendRegistry::Find(backend::BackendRegistry::kLocal);
    if (!backend) return;
    const double now = engine::Time::Unscaled();
    std::vector<BackendParameter> parameters = {
        BackendParameter::Text("stage_name", "init"),
        BackendParameter::Text("stage_status", std::string(status)),
        BackendParameter::Text("sdk_version", kSdkVersion),
        BackendParameter::Number("since_init_time", now - initStartTime_),
        BackendParameter::Number("since_startup_time", now),
        BackendParameter::Text("platform", kPlatform),
        BackendParameter::Text("network_status", engine::Device::NetworkReachable() ? "reachable" : "not_reachable"),
        BackendParameter::Text("session_id", SessionId())};
    if (!message.empty()) parameters.push_back(BackendParameter::Text("message", std::string(message)));
    backend->LogEvent(kTrackerEvent, parameters);
    engine::Log::Info("[Attribution] :: Sended init event, event name {}", kTrackerEvent);
}

// Clearing OnInitialized also discards a revenue hook that was queued but not yet attached.
// Afterwards Subscribe must be called again, and the settings are read from the file anew.
void AttributionProvider::Reset() {
    AdsManager::OnMediationManagerInitialized.Remove(OnMediationInitialized);
    AdsManager::OnAdImpression.Remove(static_cast<engine::Tracked*>(nullptr), &kAttributionKey);
    OnAttributionReadyForInit.Clear();
    OnInitialized.Clear();
    OnInitializedFailed.Clear();
    settings_.reset();
    initialized_ = false;
}
