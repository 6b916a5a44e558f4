/*
 * Contacts are queued as they arrive and applied on the frame update, one after another. Each
 * impact reads the nodes afresh, computes the dent into a separate array and writes back the nodes
 * that changed, so dents add up. The position arrays share the index order of `allControlPoints`,
 * which is gathered once; the start positions taken then are what a repair returns to.
 */
#include "game/softbody/simple/soft_deformation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/contact.h"
#include "engine/scene/object.h"
#include "game/softbody/simple/impact_direction.h"
#include "game/softbody/skin/fast_node.h"

using engine::Vec3;

static constexpr float kLeastStrength = 0.1f, kMostStrength = 1;  ///< metres

void SoftDeformation::OnStart() { InitializeDeformationData(); }

void SoftDeformation::InitializeDeformationData() {
    // The flag is set before the search, so a search that found no nodes is not repeated either.
    if (_inited) return;
    _inited = true;
    std::vector<engine::Ref<engine::Transform>> points;
    for (const engine::Ref<fastNode>& entry : _fastNode) {
        fastNode* follower = entry.Get();
        if (!follower) continue;
        const std::string& name = follower->Owner().name;
        if (follower->controlPoints.empty()) {
            engine::Log::Warning("SoftDeformation: Node " + name +
                                 " has no control points or control points array is empty");
            continue;
        }
        // One empty entry drops the whole follower from the dents, not just that point.
        auto gap = std::find_if(follower->controlPoints.begin(), follower->controlPoints.end(),
                                [](const engine::Ref<engine::Transform>& point) { return !point; });
        if (gap != follower->controlPoints.end()) {
            engine::Log::Warning("SoftDeformation: ControlPoint {} is null in node {}",
                                 gap - follower->controlPoints.begin(), name);
            continue;
        }
        // A node shared by two followers is listed twice. Both entries are read before either is
        // written and get the same result, so a dent moves it once.
        points.insert(points.end(), follower->controlPoints.begin(), follower->controlPoints.end());
    }
    // The list stays empty here, which turns every later SetDamage into a no-op.
    if (points.empty()) {
        engine::Log::Warning("SoftDeformation: No valid control points found!");
        return;
    }
    allControlPoints = std::move(points);
    // Damage::Run takes its node count from this array, so it must be as long as the position
    // arrays.
    _newVerticesNativeArray.assign(allControlPoints.size(), Vec3(0));
    ReadNodes();
    _startVerticesNativeArray = _verticesNativeArray;
}

void SoftDeformation::ReadNodes() {
    const size_t count = allControlPoints.size();
    _verticesNativeArray.resize(count);
    _verticesNativeArrayWorldSpace.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // A node destroyed with a torn-off part stays where it was last seen.
        if (engine::Transform* node = allControlPoints[i].Get()) {
            _verticesNativeArray[i] = node->LocalPosition();
            _verticesNativeArrayWorldSpace[i] = node->Position();
        }
    }
}

// A collision without points dents nothing: its event goes out at once with a zero point and
// normal, bypassing the queue.
void SoftDeformation::OnContactEnter(const engine::Contact& contact) {
    if (contact.points.empty()) {
        engine::Log::Warning("SoftDeformation: No contact points found in collision");
        if (OnGetDamage.Count() > 0)
            OnGetDamage.Raise(DamageData{.DamageForce = contact.relativeVelocity, .damageFactor = 1});
        return;
    }
    QueueImpacts(contact, _damageQueue);
}

void SoftDeformation::OnFrame() {
    // Each contact point is an impact of its own; an impact's handlers may queue more, which wait for their turn.
    ApplyWaiting(_damageQueue, [this](const DamageData& damage) { SetDamage(damage); });
}

void SoftDeformation::SetDamage(const DamageData& d) {
    if (allControlPoints.empty()) return;  // nothing to dent: no job, no event
    _damageForce = d.DamageForce;
    _surfaceNormal = d.Normal;
    // Only the direction uses the capped vector. The radius and depth come from the full length
    // below: a hit of 80 under a cap of 50 still passes 80 on.
    _lastImpact =
        DirectionOfImpact(_damageForce, _surfaceNormal, d.DamagePoint, d.damageFactor, _maxCollisionMagnitude, Place());
    _impactVelocity = glm::length(_damageForce);
    // An earlier impact of the same frame may have moved nodes, and this one must start from where
    // they are now.
    ReadNodes();

    // The job holds views of the member arrays, not copies, so those must keep their size while it
    // runs.
    _damageCalculation = Damage{.StartOriginalVerties = _startVerticesNativeArray,
                                .OriginalVerties = _verticesNativeArray,
                                .OriginalVertiesWorldSpace = _verticesNativeArrayWorldSpace,
                                .NewVerties = _newVerticesNativeArray,
                                .impactPoint = _lastImpact.localPoint,
                                .impactPointWorld = d.DamagePoint,
                                .impactVelocity = _impactVelocity,
                                .deformationStrength = _deformationStrength,
                                .deformationDamageMultiplyer = _deformationDamageMultiplyer,
                                .maxRadius = _maxDeformationRadius,
                                .normal = _lastImpact.LocalDirection(),
                                .fromStayCollision = false};
    _damageCalculation.Run();
    // A node out of the impact's reach keeps its place untouched, and with it the world position it knows, which
    // the next impact of the same frame reads again.
    for (size_t i = 0; i < allControlPoints.size(); ++i)
        if (_newVerticesNativeArray[i] != _verticesNativeArray[i])
            if (engine::Transform* node = allControlPoints[i].Get()) node->SetLocalPosition(_newVerticesNativeArray[i]);
    // Listeners are told last, when the nodes already stand in their dented places.
    if (OnGetDamage.Count() > 0) OnGetDamage.Raise(d);
}

// A value of 0.05 becomes 0.1 and a value of 3 becomes 1.
void SoftDeformation::SetDeformationStrength(float value) {
    _deformationStrength = std::clamp(value, kLeastStrength, kMostStrength);
}

// Nodes go back first, so the followers' own repair and the listeners of OnRepair find them at
// their start. Without the flag, waiting impacts stay queued and dent the car on a following
// frame.
void SoftDeformation::Repair(bool forceRepairAllFastNodes) {
    for (size_t i = 0; i < allControlPoints.size(); ++i)
        if (engine::Transform* node = allControlPoints[i].Get()) node->SetLocalPosition(_startVerticesNativeArray[i]);
    if (forceRepairAllFastNodes) RepairAllFastNodes();
    OnRepair.Raise();
}

void SoftDeformation::RepairAllFastNodes() {
    for (const engine::Ref<fastNode>& entry : _fastNode)
        if (fastNode* follower = entry.Get()) follower->repair();
    // The dropped impacts raise no OnGetDamage. A repair made from a damage handler also ends the
    // current round of waiting impacts this way.
    _damageQueue.clear();
}
