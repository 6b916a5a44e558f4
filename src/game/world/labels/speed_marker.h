#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class MeshRenderer;
class Object;
class ParticleEmitter;
}  // namespace engine

/// A glass panel standing over the road on a trigger tagged "speedMarker": the player's car crossing it at `speed`
/// km/h or more shatters it. Armed again a second after each crossing, so one pass counts once.
class speedMarker : public engine::Component {
public:
    /// Raised with the gate and the car's speed in km/h at every counted crossing, fast enough or not.
    static inline engine::Event<speedMarker&, float> OnCrossed;

    std::vector<engine::Ref<engine::ParticleEmitter>> _glassEffects;  ///< the shards, switched on when it breaks
    engine::Ref<engine::MeshRenderer> _view;                          ///< the panel, hidden when it breaks
    engine::Ref<engine::Object> visual;
    int speed = 60;  ///< km/h needed to break it
    int reward = 0;
    bool can = false;  ///< armed
    bool startCheckYourSpeed = false;
    bool finishCheckYourSpeed = false;
    float waitTime = 0;  ///< seconds until armed again

    static constexpr float kRearm = 1;   ///< seconds between counted crossings
    static constexpr int kShards = 160;  ///< glass pieces in one break

    void wait();
    void reset();
    /// The player's car crossed at `kmh`: counts it when armed, breaking the panel when fast enough.
    void Cross(float kmh);
    /// Shatters the panel; with `playSFX` the car's glass sound plays as well.
    void EnableGalssEffect(bool playSFX);
    /// Puts the panel back whole: after a respawn the gate can be broken again.
    void Restore();
    bool Broken() const { return broken_; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool broken_ = false;
};
