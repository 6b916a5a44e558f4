#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Scene;
}
struct SettingsData;

/// Steps down from the highest graphics preset until one holds `kTargetFps`: each preset is given `warmFrames` to
/// settle, then judged by the median of `measuredFrames` frame times. Low is taken whatever it gives.
class QualityProbe {
public:
    static constexpr double kTargetFps = 30;

    QualityProbe(int highestPreset, int warmFrames, int measuredFrames);
    /// The preset on trial, or the one chosen once `Done`.
    int Preset() const { return preset_; }
    bool Done() const { return done_; }
    /// The median frame rate of the last preset judged, 0 before any.
    double LastFps() const { return lastFps_; }
    /// One drawn frame of `seconds` at the preset on trial; true when the trial moves to another preset.
    bool Frame(double seconds);
    /// The frames of the trial so far do not count (a scene loaded, a hitch that is not the preset's doing).
    void Restart();

private:
    int preset_;
    int warm_, measured_;
    int skipped_ = 0;
    std::vector<double> times_;
    double lastFps_ = 0;
    bool done_ = false;
};

/// On a player's first start, with no graphics preset chosen yet, the game picks the highest preset this machine
/// draws at 30 frames a second, by drawing a few frames at each: a slow software drawing path starts on Low instead
/// of a stuttering Medium. Nothing is written until the pick is made, so a run that ends halfway tries again; a
/// preset the player chooses is never touched. Only the game's own window asks for it (`Allow`): a test's simulated
/// clock says nothing of the machine.
class FirstStartQuality : public engine::Component {
public:
    static constexpr int kWarmFrames = 10;
    static constexpr int kMeasuredFrames = 20;

    static void Allow(bool allowed = true) { allowed_ = allowed; }
    /// True when the pick is allowed and `settings` hold no preset the player chose.
    static bool Wanted(const SettingsData& settings);

    SettingsData* settings = nullptr;

private:
    void OnCreate() override;
    void OnFrame() override;
    void SceneChanged(engine::Scene*, engine::Scene*);
    void Try(int preset);

    static inline bool allowed_ = false;
    QualityProbe probe_{2, kWarmFrames, kMeasuredFrames};
};
