/*
 * Looks a configuration file up in the player's folder first, then in the shipped data.
 */
#include "packages/backend/remote_config_files.h"

#include "engine/scene/resources.h"
#include "engine/storage/files.h"

namespace backend::RemoteConfigFiles {

std::optional<std::string> Read(std::string_view name) {
    std::string own = engine::Files::Inside(engine::Files::DataFolder(), name);
    if (own.empty()) return std::nullopt;
    // An existing player file settles the answer: if reading it fails, the shipped one is not
    // tried.
    if (engine::Files::Exists(own)) return engine::Files::Read(own);
    if (engine::Files::Inside(engine::Resources::DataFolder(), name).empty()) return std::nullopt;
    return engine::Resources::ReadText(name);
}

}  // namespace backend::RemoteConfigFiles
