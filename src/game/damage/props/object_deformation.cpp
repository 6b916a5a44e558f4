/*
 * Dents a prop's mesh where it is hit and can put it back. Contacts are filtered and queued as
 * they arrive; the frame update hands the waiting impacts to SetDamage, which runs the dent
 * calculation on the mesh as it is now, so dents add up. Normals and collider are costlier and
 * follow in RefreshCollider, at a limited rate. OnStart must have saved the vertices and pose
 * before ResetObject can restore them.
 */
#include "game/damage/props/object_deformation.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "game/softbody/simple/impact_direction.h"

static constexpr float kLeastDentingSpeed = 3;    ///< m/s: slower collisions leave the prop alone
static constexpr int kColliderFollowsPreset = 2;  ///< from this graphics preset on the collider takes the dents

/// The saved graphics preset; the default one while no save is loaded.
static int SavedGraphicPreset() {
    GameContext* context = GameContext::Instance.Get();
    // Each link is tested in turn, because any of them may still be absent when a prop is first
    // dented.
    if (!context || !context->PlayerProgressService || !context->PlayerProgressService->Progress)
        return SettingsManager::kDefaultPreset;
    return SettingsManager::GraphicPreset(context->PlayerProgress().SettingsData);
}

void ObjectDeformation::OnStart() {
    if (engine::MeshRenderer* filter = _meshFilter.Get(); filter && filter->mesh) {
        // Comes before `_mesh` is taken: dents are written straight into that mesh, and one shared
        // with other props would dent them all.
        filter->OwnMesh();
        _mesh = filter->mesh;
        if (engine::MeshCollider* collider = _meshCollider.Get()) collider->SetMesh(_mesh);
    }
    _startPosition = Place().Position();
    _startRotation = Place().Rotation();
    if (_mesh) {
        _startVertices = _mesh->positions;
        const size_t count = _startVertices.size();
        _startVerticesNativeArray.assign(count, engine::Vec3(0));
        _verticesNativeArray.assign(count, engine::Vec3(0));
        _newVerticesNativeArray.assign(count, engine::Vec3(0));
    }
    // Set even when there is no mesh, so that the pose can still be reset.
    _started = true;
    JoinRepair();
}

void ObjectDeformation::OnContactEnter(const engine::Contact& contact) {
    engine::Collider* other = contact.collider.Get();
    // Shifts the layer's bit down to the lowest place: a mask of 4 ignores layer 2. A contact
    // whose collider is gone cannot be matched to a layer and still dents.
    if (other && (_ignoreLayers >> other->Owner().Layer() & 1u)) return;
    // The whole relative velocity counts, not just the part into the surface, so a fast graze
    // dents too; exactly 3 m/s is enough.
    if (glm::length(contact.relativeVelocity) < kLeastDentingSpeed) return;
    QueueImpacts(contact, _damageQueue);
}

void ObjectDeformation::OnFrame() {
    ApplyWaiting(_damageQueue, [this](const DamageData& damage) { SetDamage(damage); });
    // The flag stays set until the interval has passed, so no dent is missed: after a refresh at
    // 5.00 s, one made at 5.04 s waits for the first frame past 5.10 s.
    if (_needsColliderUpdate && engine::Time::Now() - _lastColliderUpdateTime > COLLIDER_UPDATE_INTERVAL)
        RefreshCollider();
}

void ObjectDeformation::RefreshCollider() {
    if (_mesh) {
        _mesh->RecalculateNormals();
        _mesh->MarkChanged(true);
        // Below that preset the drawn mesh still gets its new normals, while the collider is not
        // given the dents here.
        if (engine::MeshCollider* collider = _meshCollider.Get();
            collider && SavedGraphicPreset() >= kColliderFollowsPreset)
            collider->SetMesh(_mesh);
    }
    _needsColliderUpdate = false;
    _lastColliderUpdateTime = engine::Time::Now();
}

void ObjectDeformation::SetDamage(const DamageData& data) {
    // The direction comes from the impact before this one (zero before the first): the props were tuned so.
    _lastImpact = DirectionOfImpact(_damageForce, _surfaceNormal, data.DamagePoint, data.damageFactor,
                                    _maxCollisionMagnitude, Place());
    // Stored only after the direction was worked out from the old values. The speed is that of the
    // present hit, so a dent combines this impact's radius with the previous one's direction.
    _damageForce = data.DamageForce;
    _surfaceNormal = data.Normal;
    _impactVelocity = glm::length(_damageForce);
    // With nothing to dent no event is raised, yet the force is already remembered for the next
    // impact.
    if (!_mesh || _mesh->positions.empty()) return;
    // Dented as the mesh is now, also when it was given other vertices since the start.
    _verticesNativeArray.assign(_mesh->positions.begin(), _mesh->positions.end());
    // Both arrays get their size before the calculation takes spans of them; resizing afterwards
    // could leave the spans pointing at freed memory.
    _newVerticesNativeArray.resize(_verticesNativeArray.size());
    _damageCalculation = DamageCalculation{.StartOriginalVerties = _startVerticesNativeArray,
                                           .OriginalVerties = _verticesNativeArray,
                                           .NewVerties = _newVerticesNativeArray,
                                           .impactPoint = _lastImpact.localPoint,
                                           .impactVelocity = _impactVelocity,
                                           .deformationStrength = _deformationStrength,
                                           .deformationDamageMultiplyer = _deformationDamageMultiplyer,
                                           .noizeSize = _noiseSize,
                                           .maxRadius = _maxDeformationRadius,
                                           .normal = _lastImpact.LocalDirection(),
                                           .fromStayCollision = false,
                                           .collider = static_cast<bool>(_meshCollider)};
    _damageCalculation.Run();
    // Written back at once, so that the next impact waiting in the same frame starts from this
    // dent.
    _mesh->positions = _newVerticesNativeArray;
    _mesh->MarkChanged(true);
    _needsColliderUpdate = true;
    OnGetDamage.Raise(glm::length(data.DamageForce));
}

void ObjectDeformation::ResetObject() {
    // Before the start the saved pose is still the origin, and a reset would move the prop there.
    if (!_started) return;
    // With a different vertex count the saved positions would no longer fit the mesh's triangles,
    // so its shape is left alone.
    if (_mesh && _mesh->positions.size() == _startVertices.size()) {
        _mesh->positions = _startVertices;
        _mesh->RecalculateNormals();
        _mesh->MarkChanged(true);
    }
    if (_resetPosition) {
        Place().SetPosition(_startPosition);
        Place().SetRotation(_startRotation);
    }
}
