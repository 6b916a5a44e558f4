/*
 * Reads the remote configuration text, parses it into a fetch and hands each handler its value or
 * default to install in the live save. Control runs from `InitializeWhenAvailable` through
 * `Initialize` to `ActivateConfig`. Being offline or finding no text counts as success and leaves
 * the save as it is. Unreadable text or a non-zero status returns false before a handler has run.
 */
#include "game/shell/remote/backend_remote_config.h"

#include <exception>
#include <optional>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "packages/backend/remote_config_files.h"

namespace {
// The first match wins when a key occurs twice. The pointer refers into `fetch` and is valid only
// as long as its values are.
const RemoteConfigValue* FindValue(const RemoteConfigFetch& fetch, const std::string& key) {
    for (const RemoteConfigValue& value : fetch.values)
        if (value.key == key) return &value;
    return nullptr;
}
}  // namespace

bool BackendRemoteConfig::Initialize(const std::vector<std::unique_ptr<IRemoteConfigDataHandler>>& handlers) {
    for (const auto& handler : handlers)
        engine::Log::Info("[BackendRemoteConfig] Default value for {}: {}", handler->Key(), handler->DefaultValue());
    if (!engine::Device::NetworkReachable()) {
        engine::Log::Warning("[BackendRemoteConfig] No internet connection. Skipping remote config fetch.");
        return true;
    }
    std::optional<std::string> text = backend::RemoteConfigFiles::Read(kFile);
    if (!text) {
        engine::Log::Warning(
            "[BackendRemoteConfig] No remote configuration is reachable. Skipping remote config fetch.");
        return true;
    }
    RemoteConfigFetch fetch;
    std::string problem;
    if (!engine::FromJson(*text, fetch, &problem)) {
        engine::Log::Error("[BackendRemoteConfig] Fetch was unsuccessful\nLastFetchStatus: unreadable {} ({})", kFile,
                           problem);
        return false;
    }
    return ActivateConfig(fetch, handlers);
}

bool BackendRemoteConfig::InitializeWhenAvailable(
    bool backendAvailable, const std::vector<std::unique_ptr<IRemoteConfigDataHandler>>& handlers) {
    if (backendAvailable) return Initialize(handlers);
    engine::Log::Warning(
        "[BackendStartupSequence] Backend dependencies unavailable. Skipping Remote Config and CrashReports.");
    return true;
}

bool BackendRemoteConfig::ActivateConfig(const RemoteConfigFetch& fetch,
                                         const std::vector<std::unique_ptr<IRemoteConfigDataHandler>>& handlers) {
    if (fetch.lastFetchStatus != 0) {
        engine::Log::Error("[BackendRemoteConfig] Fetch was unsuccessful\nLastFetchStatus: {}", fetch.lastFetchStatus);
        return false;
    }
    engine::Log::Info("[BackendRemoteConfig] data loaded and ready for use. Last fetch time {}.", fetch.fetchTime);
    for (const RemoteConfigValue& value : fetch.values)
        engine::Log::Info("[BackendRemoteConfig] Fetched {}: [Remote] : {}", value.key, value.value);
    // Nothing is rolled back: if the third handler throws, the first two records stay replaced and
    // the fourth onward are not touched.
    try {
        for (const auto& handler : handlers) {
            // A missing key brings the default, which overwrites the saved record, while a key
            // present with empty text leaves that record alone.
            const RemoteConfigValue* fetched = FindValue(fetch, handler->Key());
            handler->HandleRemoteData(fetched ? fetched->value : handler->DefaultValue());
        }
    } catch (const std::exception& error) {
        engine::Log::Error("[BackendRemoteConfig] {}", error.what());
        return false;
    }
    return true;
}
