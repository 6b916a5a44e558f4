/*
 * Keeps the nozzles grouped by place in one map and turns group requests such as jump, hover and
 * boost into calls on the nozzles found there. Creation builds the map, and so does a call that
 * goes through EnsureMap if it comes earlier. Requests to fire pass through Each, which looks up
 * one place and skips nozzles that have gone. Disabling the component or resetting the car stops
 * every registered nozzle.
 */
#include "game/special/rocket/rocket_vfx_holder.h"

#include <algorithm>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"
#include "game/special/rocket/rocket_nozzle_instance.h"

using engine::Ref;

void RocketVFXHolder::OnCreate() {
    BuildNozzleMap();
    Listen(resetButton::OnResetCar, &RocketVFXHolder::StopAllNozzles);
}

void RocketVFXHolder::OnDisable() { StopAllNozzles(); }

void RocketVFXHolder::RefreshNozzles() { BuildNozzleMap(); }

// Null is dropped before the map is indexed, so an unset template nozzle leaves no empty place
// behind. The duplicate check is there because a nozzle the template names can turn up again in
// the search of the children. It covers one place only: a nozzle whose own location differs from
// the place the template gave it is listed under both.
void RocketVFXHolder::Register(ThrusterNozzleLocation at, RocketNozzleInstance* nozzle) {
    if (!nozzle) return;
    auto& list = _nozzleByLocation[at];
    for (const Ref<RocketNozzleInstance>& known : list)
        if (known.Get() == nozzle) return;
    list.emplace_back(nozzle);
}

// Starts from an empty map, so a rebuild picks up added nozzles and drops removed ones, but it
// also stops whatever was firing. The template's nozzles go in ahead of those found among the
// children, so GetNozzle prefers them.
void RocketVFXHolder::BuildNozzleMap() {
    _nozzleByLocation.clear();
    _mapBuilt = true;
    using L = ThrusterNozzleLocation;
    Register(L::FrontLeftBottom, _frontLeftBottom.Get());
    Register(L::FrontRightBottom, _frontRightBottom.Get());
    Register(L::RearLeftBottom, _rearLeftBottom.Get());
    Register(L::RearRightBottom, _rearRightBottom.Get());
    Register(L::SideLeft, _sideLeft.Get());
    Register(L::SideRight, _sideRight.Get());
    for (RocketNozzleInstance* nozzle : Owner().GetAllInChildren<RocketNozzleInstance>(true))
        Register(nozzle->location, nozzle);
    for (auto& [at, list] : _nozzleByLocation)
        for (Ref<RocketNozzleInstance>& ref : list)
            if (RocketNozzleInstance* nozzle = ref.Get()) {
                // The emitter is taken from the nozzle's own object. The object is then switched
                // on and the nozzle stopped, which leaves it ready but idle.
                nozzle->Initialize(nozzle->Owner().Get<engine::ParticleEmitter>());
                nozzle->Owner().SetActive(true);
                nozzle->StopAll();
            }
}

void RocketVFXHolder::EnsureMap() {
    if (!_mapBuilt) BuildNozzleMap();
}

// Does nothing for a place without an entry. With buildFirst false, a map not built yet is simply
// empty, so the call has no effect instead of triggering the search of the children.
template <class Call>
void RocketVFXHolder::Each(ThrusterNozzleLocation at, Call call, bool buildFirst) {
    if (buildFirst) EnsureMap();
    auto found = _nozzleByLocation.find(at);
    if (found == _nozzleByLocation.end()) return;
    for (Ref<RocketNozzleInstance>& ref : found->second)
        if (RocketNozzleInstance* nozzle = ref.Get()) call(*nozzle);
}

void RocketVFXHolder::PlayNozzle(ThrusterNozzleLocation loc) {
    Each(loc, [](RocketNozzleInstance& n) { n.SetFiring(true); });
}

void RocketVFXHolder::StopNozzle(ThrusterNozzleLocation loc) {
    Each(loc, [](RocketNozzleInstance& n) { n.StopAll(); });
}

void RocketVFXHolder::SetNozzlesFiring(const std::vector<ThrusterNozzleLocation>& places, bool on) {
    for (ThrusterNozzleLocation at : places) on ? PlayNozzle(at) : StopNozzle(at);
}

void RocketVFXHolder::StopAllNozzles() {
    EnsureMap();
    for (auto& [at, list] : _nozzleByLocation)
        for (Ref<RocketNozzleInstance>& ref : list)
            if (RocketNozzleInstance* nozzle = ref.Get()) nozzle->StopAll();
}

// The main and bottom nozzles keep their state, so a boost or hover goes on while the turning jets
// stop.
void RocketVFXHolder::StopAllAttitudeNozzles() {
    EnsureMap();
    for (auto& [at, list] : _nozzleByLocation)
        if (IsAttitudeNozzle(at))
            for (Ref<RocketNozzleInstance>& ref : list)
                if (RocketNozzleInstance* nozzle = ref.Get()) nozzle->StopAll();
}

std::vector<ThrusterNozzleLocation> RocketVFXHolder::GetActiveNozzleLocations() {
    EnsureMap();
    std::vector<ThrusterNozzleLocation> firing;
    // The map is ordered by enum value and holds each place once: two nozzles firing at SideLeft
    // and one at RearMainLeft give RearMainLeft, SideLeft.
    for (auto& [at, list] : _nozzleByLocation)
        if (std::any_of(list.begin(), list.end(), [](auto& ref) { return ref && ref->IsFiring(); }))
            firing.push_back(at);
    return firing;
}

// Switching off goes through SetFiring(false), unlike StopNozzle, which calls StopAll.
void RocketVFXHolder::SetHoveringNozzles(bool on) {
    for (ThrusterNozzleLocation at : kBottomNozzles)
        Each(
            at, [on](RocketNozzleInstance& n) { n.SetFiring(on); }, false);
}

void RocketVFXHolder::PlayJumpBurst() {
    for (ThrusterNozzleLocation at : kBottomNozzles)
        Each(
            at, [](RocketNozzleInstance& n) { n.FireImpulse(); }, false);
}

void RocketVFXHolder::PlayThrust() {
    for (ThrusterNozzleLocation at : kMainNozzles) PlayNozzle(at);
}

void RocketVFXHolder::StopThrust() {
    for (ThrusterNozzleLocation at : kMainNozzles) StopNozzle(at);
}

void RocketVFXHolder::SetJumpSoundLead(bool on) {
    for (ThrusterNozzleLocation at : kBottomNozzles)
        Each(at, [on](RocketNozzleInstance& n) { on ? n.BeginSoundLead() : n.EndSoundLead(); });
}

void RocketVFXHolder::SetThrustSoundLead(bool on) {
    for (ThrusterNozzleLocation at : kMainNozzles)
        Each(at, [on](RocketNozzleInstance& n) { on ? n.BeginSoundLead() : n.EndSoundLead(); });
}

// Returns the first living nozzle in order of registration, or null when the place has none, so
// callers must check the result.
RocketNozzleInstance* RocketVFXHolder::GetNozzle(ThrusterNozzleLocation loc) {
    EnsureMap();
    auto found = _nozzleByLocation.find(loc);
    if (found == _nozzleByLocation.end()) return nullptr;
    for (Ref<RocketNozzleInstance>& ref : found->second)
        if (RocketNozzleInstance* nozzle = ref.Get()) return nozzle;
    return nullptr;
}

engine::ParticleEmitter* RocketVFXHolder::GetNozzleParticleSystem(ThrusterNozzleLocation loc) {
    RocketNozzleInstance* nozzle = GetNozzle(loc);
    return nozzle ? nozzle->Owner().Get<engine::ParticleEmitter>() : nullptr;
}

void RocketVFXHolder::SetNozzleEmissionRate(ThrusterNozzleLocation loc, float rate) {
    Each(
        loc,
        [rate](RocketNozzleInstance& n) {
            if (engine::ParticleEmitter* jet = n.Owner().Get<engine::ParticleEmitter>()) jet->rate = rate;
        },
        false);
}

// Being const, this cannot build the map and gives 0 until something else has. It counts list
// entries, including those whose nozzle has since gone.
int RocketVFXHolder::NozzleCount(ThrusterNozzleLocation loc) const {
    auto found = _nozzleByLocation.find(loc);
    return found == _nozzleByLocation.end() ? 0 : static_cast<int>(found->second.size());
}
