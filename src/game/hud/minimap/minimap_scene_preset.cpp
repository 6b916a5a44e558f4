/*
 * Keeps the scenes' minimap presets in one map keyed by prefixed path.
 */
#include "game/hud/minimap/minimap_scene_preset.h"

#include <map>

namespace MinimapPresets {

namespace {
std::map<std::string, MinimapScenePreset, std::less<>>& Presets() {
    // Built on first use, so registering during static initialisation works too.
    static std::map<std::string, MinimapScenePreset, std::less<>> presets;
    return presets;
}
}  // namespace

void Register(std::string_view sceneName, MinimapScenePreset preset) {
    Presets()[std::string(kPathPrefix) + std::string(sceneName)] = std::move(preset);
}

const MinimapScenePreset* Find(std::string_view path) {
    auto found = Presets().find(path);
    // The pointer survives further registrations, since map nodes do not move, but not Clear.
    return found == Presets().end() ? nullptr : &found->second;
}

void Clear() { Presets().clear(); }

}  // namespace MinimapPresets
