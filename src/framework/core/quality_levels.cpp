/*
 * Keeps the list of levels and the current index in one function-local state and copies the chosen
 * level's values into the renderer's live quality. Level lookups go through a range check that
 * throws. Choosing a level applies it, records it, queues the preference write and then raises the
 * event, in that order.
 */
#include "framework/core/quality_levels.h"

#include <algorithm>
#include <stdexcept>

#include "engine/storage/preferences.h"
#include "framework/core/next_frame_call.h"

namespace framework::QualityLevels {

namespace {
struct State {
    std::vector<QualityLevel> levels{{"Default", {}}};
    int current = 0;
};
State& state() {
    static State held;
    return held;
}

const QualityLevel& At(int level) {
    const std::vector<QualityLevel>& levels = state().levels;
    if (level < 0 || level >= static_cast<int>(levels.size()))
        throw std::out_of_range("quality level " + std::to_string(level) + " is not one of the " +
                                std::to_string(levels.size()));
    return levels[static_cast<size_t>(level)];
}

void Apply(const engine::RenderQuality& quality, bool applyExpensiveChanges) {
    engine::RenderQuality& drawn = engine::Renderer::Quality();
    engine::RenderQuality next = quality;
    if (!applyExpensiveChanges) {
        // These three values are taken back from the renderer, so a switch from 4 samples to a
        // level with 2 still draws with 4.
        next.multisamples = drawn.multisamples;
        next.renderScale = drawn.renderScale;
        next.shadowResolution = drawn.shadowResolution;
    }
    drawn = next;
}
}  // namespace

void Define(std::vector<QualityLevel> levels) {
    if (levels.empty()) throw std::invalid_argument("a game offers at least one quality level");
    state().levels = std::move(levels);
    // With current 3 and two new levels this gives 1. The list must be replaced first, since
    // Count() reads it.
    state().current = std::min(state().current, Count() - 1);
}

void SetQuality(int level, const engine::RenderQuality& quality) {
    // Called only for its throw, which makes the plain index below valid.
    At(level);
    state().levels[static_cast<size_t>(level)].quality = quality;
    if (level == state().current) Apply(quality, true);
}

int Count() { return static_cast<int>(state().levels.size()); }

const std::string& Name(int level) { return At(level).name; }

const engine::RenderQuality& Quality(int level) { return At(level).quality; }

int Current() { return state().current; }

int Stored(int fallback) {
    if (!engine::Preferences::HasKey(kStoredLevelKey)) return fallback;
    // With three levels, a stored 5 gives 2 and a stored -1 gives 0, so a shorter list than last
    // run still yields a valid index.
    return std::clamp(engine::Preferences::GetInt(kStoredLevelKey, fallback), 0, Count() - 1);
}

void Set(int level, bool applyExpensiveChanges) {
    // The range check throws before anything changes, so a bad level leaves the renderer, the
    // state and the preferences as they were.
    Apply(At(level).quality, applyExpensiveChanges);
    state().current = level;
    engine::Preferences::SetInt(kStoredLevelKey, level);
    NextFrameCall::SavePrefs();
    // Raised last, so handlers already read the new level from Current().
    OnLevelChanged.Invoke(level);
}

void Reset() {
    // The stored preference and the renderer's quality are left alone.
    state() = {};
    OnLevelChanged.Clear();
}

}  // namespace framework::QualityLevels
