#pragma once

#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/special/rocket/thruster_nozzle_location.h"

namespace engine {
class ParticleEmitter;
}
class RocketNozzleInstance;

/// The rocket car's nozzles by place, and the group moves the rocket's parts ask of them: the bottom four for
/// jumps and hover, the two rear mains for the boost, tops and sides for turning in the air.
class RocketVFXHolder : public engine::Component {
public:
    // Nozzles the template names directly; every nozzle under the car is found anyway.
    engine::Ref<RocketNozzleInstance> _frontLeftBottom, _frontRightBottom, _rearLeftBottom, _rearRightBottom;
    engine::Ref<RocketNozzleInstance> _sideLeft, _sideRight;

    void RefreshNozzles();
    void PlayNozzle(ThrusterNozzleLocation loc);
    void StopNozzle(ThrusterNozzleLocation loc);
    void SetNozzlesFiring(const std::vector<ThrusterNozzleLocation>& places, bool on);
    void StopAllNozzles();
    void StopAllAttitudeNozzles();
    /// Each place with a firing nozzle once, in place order.
    std::vector<ThrusterNozzleLocation> GetActiveNozzleLocations();
    void SetHoveringNozzles(bool on);
    void PlayJumpBurst();
    void PlayThrust();
    void StopThrust();
    void SetJumpSoundLead(bool on);
    void SetThrustSoundLead(bool on);
    RocketNozzleInstance* GetNozzle(ThrusterNozzleLocation loc);
    engine::ParticleEmitter* GetNozzleParticleSystem(ThrusterNozzleLocation loc);
    void SetNozzleEmissionRate(ThrusterNozzleLocation at, float rate);
    /// Nozzles registered at a place (for tests and tools).
    int NozzleCount(ThrusterNozzleLocation loc) const;

private:
    void OnCreate() override;
    void OnDisable() override;

    void BuildNozzleMap();
    void EnsureMap();
    void Register(ThrusterNozzleLocation at, RocketNozzleInstance* nozzle);
    template <class Call>
    void Each(ThrusterNozzleLocation at, Call call, bool buildFirst = true);

    std::map<ThrusterNozzleLocation, std::vector<engine::Ref<RocketNozzleInstance>>> _nozzleByLocation;
    bool _mapBuilt = false;
};
