/*
 * Tries graphics presets from the highest down on the running game and saves the one it settles
 * on. Each frame's unscaled time goes to the probe; when the probe steps down, the component draws
 * with the next preset, and when it is done, the component records the choice, saves the progress
 * and disables itself. A change of active scene restarts the current trial without changing its
 * preset.
 */
#include "game/shell/settings/first_start_quality.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/player_progress_service.h"
#include "game/shell/save/settings_data.h"
#include "game/shell/settings/low_memory_tier.h"

QualityProbe::QualityProbe(int highestPreset, int warmFrames, int measuredFrames)
    : preset_(std::max(highestPreset, 0)), warm_(warmFrames), measured_(std::max(measuredFrames, 1)) {}

void QualityProbe::Restart() {
    skipped_ = 0;
    times_.clear();
}

bool QualityProbe::Frame(double seconds) {
    if (done_) return false;
    if (skipped_ < warm_) {
        ++skipped_;
        return false;
    }
    times_.push_back(seconds);
    if (static_cast<int>(times_.size()) < measured_) return false;
    auto middle = times_.begin() + static_cast<std::ptrdiff_t>(times_.size() / 2);
    // The median keeps a single hitch from deciding: of 20 times it is the eleventh shortest.
    std::nth_element(times_.begin(), middle, times_.end());
    // A median of 0.04 s gives 25 frames a second, too few; a zero median counts as the target,
    // which avoids dividing by zero.
    lastFps_ = *middle > 0 ? 1 / *middle : kTargetFps;
    Restart();
    if (lastFps_ >= kTargetFps || preset_ == 0) {
        done_ = true;
        return false;
    }
    --preset_;
    return true;
}

bool FirstStartQuality::Wanted(const SettingsData& settings) {
    return allowed_ && !settings.graphicPreset.HasValue() && !settings.customPreset.HasValue();
}

void FirstStartQuality::SceneChanged(engine::Scene*, engine::Scene*) {
    // A load's long frames are not the preset's doing.
    probe_.Restart();
    if (!probe_.Done()) Try(probe_.Preset());
}

void FirstStartQuality::OnCreate() {
    Listen(engine::Scenes::OnActiveChanged, &FirstStartQuality::SceneChanged);
    Try(probe_.Preset());
}

void FirstStartQuality::Try(int preset) {
    // Drawn with, not recorded: the save learns only the preset chosen.
    engine::Renderer::Quality() = SettingsManager::Presets()[static_cast<size_t>(preset)];
    // The assignment above replaced the whole quality, including the limits of an active
    // low-memory tier, so they are put back.
    LowMemoryTier::Reapply();
}

void FirstStartQuality::OnFrame() {
    if (!settings || probe_.Done()) return;
    if (probe_.Frame(engine::Time::UnscaledDelta())) {
        engine::Log::Info("[FirstStartQuality] {:.0f} frames a second is too few: trying preset {}", probe_.LastFps(),
                          probe_.Preset());
        Try(probe_.Preset());
        return;
    }
    // `Frame` also answers false while it is still gathering times; only `Done` tells that the
    // choice is made.
    if (!probe_.Done()) return;
    engine::Log::Info("[FirstStartQuality] preset {} draws {:.0f} frames a second: chosen", probe_.Preset(),
                      probe_.LastFps());
    SettingsManager::SetGraphicPreset(*settings, probe_.Preset());
    if (GameContext* context = GameContext::Instance.Get(); context && context->PlayerProgressService)
        context->PlayerProgressService->Save();
    SetEnabled(false);
}
