#pragma once

/// How fast an impact was, for choosing its crash sound.
class CrashAudioModule {
public:
    static constexpr float kMostAddedKmh = 130;  ///< with the addition switched off, sums above this drop it

    /// The car's speed plus that of the fastest moving collider the car is inside (from the soft body).
    float CalculateCollisionSpeed(float vehicleSpeed, bool noAdditionalSpeedOnCrash) const;
    /// The same with the collider's speed given, in km/h.
    static float CollisionSpeed(float vehicleSpeed, float colliderKmh, bool noAdditionalSpeedOnCrash);
};
