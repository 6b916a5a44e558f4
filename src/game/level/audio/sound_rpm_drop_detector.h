#pragma once

/// Fires on a sharp fall of engine rpm between two samples a fixed interval apart: a backfire on a lift-off or a
/// gear change, the turbo's flutter. The first sample after a reset never fires.
class SoundRpmDropDetector {
public:
    float threshold = 0;  ///< rpm fall between two samples that fires
    float interval = 0;   ///< seconds between samples
    float minSpeed = 0;   ///< km/h below which it never fires

    /// Called every frame with `frameSeconds` of game time passed.
    bool Update(float currentRpm, float speed, float frameSeconds);
    void Reset();

private:
    float timer_ = 0;
    float previousRpm_ = 0;
    bool hasSample_ = false;
};
