#pragma once

/// Keeps the renderer's memory down on weak devices: decided once at start from the machine's memory, then held
/// through every quality change and scene load, whatever preset the player picks. An active tier marks the run's
/// device as weak (`config::lowDevice`), so the driving scenes spare their memory too.
class LowMemoryTier {
public:
    static constexpr int RamThresholdMb = 3072;    ///< devices with at most this much memory are weak
    static constexpr int ShadowResolution = 1024;  ///< texels a side of the sun's shadow map, at most
    static constexpr int Multisamples = 2;         ///< samples a pixel, at most
    static constexpr float RenderScale = 0.75f;    ///< the 3D view's resolution relative to the screen's, at most

    static bool IsActive() { return active_; }
    /// Decides from this machine, logs the decision and, when active, applies it and follows later changes.
    static void Initialize();
    /// The same from given figures (a machine of `memoryMb`; 0 for unknown, which is not counted as weak).
    static void Initialize(int memoryMb, int pointerBits);
    /// Lowers the renderer's current quality to the tier's limits; raises nothing.
    static void Apply();
    /// `Apply` when the tier is active: every quality change calls it.
    static void Reapply();
    /// Off again, for tests; the run's weak-device flag goes with it.
    static void Reset();

private:
    static inline bool active_ = false;
    static inline bool followingScenes_ = false;
};
