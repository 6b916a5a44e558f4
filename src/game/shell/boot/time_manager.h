#pragma once

/// The one way the game sets and reads its time scale, so that slow motion, pauses and mission markers agree.
class TimeManager {
public:
    /// The slow motion of mission and scenario markers while the car is inside their trigger.
    static constexpr float kCarInMissionTriggerTimeScale = 0.6f;

    /// 0 pauses the game (frames and the interface go on), 1 is normal speed.
    static void SetTimeScale(float timeScale);
    static float GetTimeScale();
};
