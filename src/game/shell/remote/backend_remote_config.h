#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/storage/record.h"
#include "game/shell/remote/remote_config_data_handler.h"

/// One fetched key and its text, as the remote configuration hands it out.
struct RemoteConfigValue {
    std::string key;
    std::string value;  ///< the JSON text of the key's record
    void Fields(engine::Record& r) {
        r("key", key);
        r("value", value);
    }
};

/// What one fetch brought: its status (0 is success), when it happened and the values.
struct RemoteConfigFetch {
    int lastFetchStatus = 0;
    std::string fetchTime;
    std::vector<RemoteConfigValue> values;
    void Fields(engine::Record& r) {
        r("lastFetchStatus", lastFetchStatus);
        r("fetchTime", fetchTime);
        r("values", values);
    }
};

/// The game's remote configuration, read once at start-up on the game context: each handler's record in the save
/// is replaced by the fetched value, or by its default when the fetch has no value for it. A failed fetch changes
/// nothing; a value that is not its record's JSON stops the handlers after it, as the fetch's own client does.
class BackendRemoteConfig : public engine::Component {
public:
    /// The file, in the player's data folder or the game's data, that stands for the remote service here.
    static constexpr const char* kFile = "settings/remote_config.json";

    /// Fetches and applies; true when every handler ran.
    bool Initialize(const std::vector<std::unique_ptr<IRemoteConfigDataHandler>>& handlers);
    /// The start from the boot scene: the back end that its start-up check finds unavailable gets no remote
    /// values for the run, with a warning, and that is no failure; else `Initialize`.
    bool InitializeWhenAvailable(bool backendAvailable,
                                 const std::vector<std::unique_ptr<IRemoteConfigDataHandler>>& handlers);
    /// Applies one fetch; true when every handler ran.
    static bool ActivateConfig(const RemoteConfigFetch& fetch,
                               const std::vector<std::unique_ptr<IRemoteConfigDataHandler>>& handlers);
};
