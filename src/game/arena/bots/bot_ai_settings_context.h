#pragma once

/// How the arena's bots break off an attack, shared by every bot of a run and tuned from the developer menu. Not
/// saved: each run starts from these defaults.
struct BotAISettingsContext {
    static constexpr float kDefaultRetreatDistanceToTarget = 6;  ///< metres
    static constexpr float kDefaultCooldownForRetreat = 0;       ///< seconds
    static constexpr float kDefaultRetreatDuration = 6;          ///< seconds

    /// A bot this close to its target turns away, metres.
    static inline float RetreatDistanceToTarget = kDefaultRetreatDistanceToTarget;
    /// Seconds after a retreat before the next may begin.
    static inline float CooldownForRetreat = kDefaultCooldownForRetreat;
    /// Seconds a retreat lasts.
    static inline float RetreatDuration = kDefaultRetreatDuration;
};
