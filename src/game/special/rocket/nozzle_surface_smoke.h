#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class ParticleEmitter;
class Transform;
}  // namespace engine

/// Smoke where a nozzle's jet meets the ground, and the puff it throws onto the ground at a landing. Purely visual.
class NozzleSurfaceSmoke : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> _jet;
    engine::Ref<engine::MeshRenderer> _jetVisual;  ///< the flame, shown only while the jet emits
    engine::Ref<engine::ParticleEmitter> _smoke;   ///< moved to where the jet hits
    float _reach = 2.8f;                           ///< m of jet ray
    bool _surfaceSmoke = true;
    int _landingBurstCount = 16;

    /// A landing puff where the jet ray meets the ground; false when none was made.
    bool TriggerLandingBurst();
    void EmitLandingBurst(engine::Vec3 point, engine::Vec3 normal);
    bool HasSurface() const { return _hasSurface; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;

    void FindVehicle();
    void ShowFlame(bool on);
    bool CastJet();
    void PlaceSmoke(engine::Vec3 point, engine::Vec3 normal);

    std::vector<engine::RaycastHit> _hits;
    engine::Ref<engine::Transform> _vehicle;
    double _nextCheck = 0;
    bool _hasSurface = false;
    engine::Vec3 _point{0}, _normal{0, 1, 0};
    double _lastLandingBurst = -10;
};
