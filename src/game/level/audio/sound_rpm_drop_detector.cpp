/*
 * Samples the rpm once per interval and compares it with the last sample.
 */
#include "game/level/audio/sound_rpm_drop_detector.h"

bool SoundRpmDropDetector::Update(float currentRpm, float speed, float frameSeconds) {
    timer_ += frameSeconds;
    if (timer_ < interval) return false;
    // With a threshold of 1000, a fall from 6000 to 5000 fires.
    bool fired = hasSample_ && speed >= minSpeed && previousRpm_ - currentRpm >= threshold;
    previousRpm_ = currentRpm;
    timer_ = 0;
    hasSample_ = true;
    return fired;
}

void SoundRpmDropDetector::Reset() {
    hasSample_ = false;
    timer_ = 0;
    previousRpm_ = 0;
}
