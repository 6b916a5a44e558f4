#pragma once

#include "engine/scene/single.h"

namespace engine {
class Object;
class Slider;
}  // namespace engine

/// The game-speed control of a driving scene: a slider that picks how slow slow motion runs, and a switch that
/// stops time outright (the drone and the speed photo use it). While `force` is on it owns the time scale.
class forceTime : public engine::Single<forceTime> {
public:
    static constexpr float kSlowestScale = 0.01f;  ///< time scale at the slider's left end
    static constexpr float kScaleRange = 0.19f;    ///< added at its right end: 0.2 there

    float tim = kSlowestScale;  ///< the slow-motion time scale the slider asks for
    bool force = false;         ///< slow motion on: the scale follows `tim` every frame
    bool stopedTime = false;
    float timeOnStoped = 1;                      ///< the time scale saved when time was stopped
    engine::Ref<engine::Object> stoppedCaption;  ///< shown while time is stopped
    engine::Ref<engine::Object> runningCaption;  ///< shown after time runs again
    engine::Ref<engine::Slider> currentrSlider;

    /// Stops time, or lets it run again at the scale it had.
    void stopTime();
    /// Flips `force`; switching it off returns to the session's time scale.
    void onTime();
    /// The slow-motion time scale for a slider value of 0..1.
    static float SlowScale(float slider);
    /// The session's time scale that slow motion and time stops return to (0 while a replay is paused).
    static float GlobalScale();

private:
    void OnFrame() override;
};
