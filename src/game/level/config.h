#pragma once

/// Session state of the driving scenes, read by many systems.
class config {
public:
    /// Performance mode: the physics step may grow to 0.02 s at low speed.
    static inline bool EPM = false;
    /// The catalogue identifier of the current car.
    static inline int curcar = 24;
    /// The spawn slot of the map the player chose, 0-3.
    static inline int spawnPoint = 0;
    /// Camera shake intensity.
    static inline float shakingValue = 0;
    /// The session's time scale that slow motion and time stops return to (0 while a replay is paused).
    static inline float globalTimeScale = 1;
};
