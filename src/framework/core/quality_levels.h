#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "framework/core/safe_event.h"

namespace framework {

/// One quality level the game offers: a name (a text key the menus translate) and what the renderer draws with.
struct QualityLevel {
    std::string name;
    engine::RenderQuality quality;
};

/// The quality levels of the platform, lowest first, and the one in use: the one owner of the level. Menus step it,
/// the renderer's quality follows it, and the level in use is stored for the next start.
namespace QualityLevels {
/// The stored level: an index; absent until a level is chosen.
inline constexpr std::string_view kStoredLevelKey = "QualitySettingsLevel";

/// Replaces the levels (at least one). The current level stays, brought inside them; nothing is applied.
void Define(std::vector<QualityLevel> levels);
/// Gives one level new values (a level the player tunes), applying them when it is the current level.
void SetQuality(int level, const engine::RenderQuality& quality);
int Count();
const std::string& Name(int level);
const engine::RenderQuality& Quality(int level);
int Current();
/// The stored level inside the levels, or `fallback` when none is stored.
int Stored(int fallback);
/// Makes `level` current, stores it and puts its quality on the renderer. Without the expensive changes the
/// render targets stay as they are (samples, resolution and shadow map size) until the next full change.
/// A level outside the levels throws.
void Set(int level, bool applyExpensiveChanges = true);
/// Raised with the level after every `Set`.
inline SafeEvent<int> OnLevelChanged;
/// One level of the renderer's defaults, current; for tests and a restart.
void Reset();
}  // namespace QualityLevels

}  // namespace framework
