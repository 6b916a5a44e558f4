#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Template;
class Transform;
}  // namespace engine

/// How lava looks on what is in it: glowing spit where a body meets the surface, paint that chars a little more
/// each moment (the materials' `burnShaderProperty`) and a dent pressed into it each `deformationInterval`. The
/// work runs once per physics step for every collider that stays in the lava, so a body with more colliders in
/// it burns faster.
class LavaDamageVisuals : public engine::Component {
public:
    bool useTrigger = true;  ///< the lava's trigger (true) or its solid contacts (false) say what is in it
    engine::LayerMask targetLayers = engine::Physics::kAllLayers;
    std::vector<std::string> targetTags;                       ///< or a tag on the collider's object or an ancestor
    bool affectPlayerAlways = true;                            ///< the driven car is always affected
    std::vector<const engine::Template*> lavaParticlePrefabs;  ///< drawn at random for each spit
    int minPointsPerCycle = 1;
    int maxPointsPerCycle = 3;
    float spawnInterval = 0.1f;     ///< s between spit cycles per body
    float surfaceTolerance = 0.5f;  ///< m from the lava's height a spit point may lie
    int maxActiveParticles = 100;   ///< live spits of this lava in all
    int maxParticlesPerEntity = 15;
    float minParticleDistance = 0.5f;  ///< m between live spits of one body
    bool applyDeformation = true;
    float deformationInterval = 1;  ///< s between dents per body
    float deformationForce = 25;
    float deformationFactor = 0.5f;
    std::string burnShaderProperty = "_BurnAmount";
    float burnRate = 0.1f;  ///< rise of the burn value a second, 0..1

    /// Colliders of the body `root` in the lava; 0 for a body not in it.
    int ColliderCount(const engine::Transform& root) const;
    /// Where the body's live spits are.
    std::vector<engine::Vec3> ActiveParticles(const engine::Transform& root) const;
    int GlobalActiveParticleCount() const { return globalActiveParticleCount; }
    /// The transform a collider's effects are kept by: its body's, else its topmost ancestor.
    static engine::Transform& BodyRoot(const engine::Collider& collider);
    /// The point of `collider` nearest to `point` (the point itself when inside).
    static engine::Vec3 ClosestPoint(const engine::Collider& collider, engine::Vec3 point);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnContactExit(const engine::Contact& contact) override;

private:
    struct Entity {
        engine::Ref<engine::Transform> root;
        float spawnTimer = 0;
        float deformTimer = 0;
        std::vector<engine::Vec3> particles;
        int colliderCount = 0;
    };

    void Enter(engine::Collider& collider);
    void Exit(const engine::Collider& collider);
    bool Matches(const engine::Object& object) const;
    void SpawnCycle(const engine::Collider& collider, Entity& entity);
    void Spawn(engine::Vec3 at, Entity& entity);
    void BurnAndDent(const engine::Collider& collider, Entity& entity);
    void ParticleReturned(const engine::Transform* root, engine::Vec3 at);
    /// A fresh car comes out of a respawn unburnt.
    void ClearBurns();

    std::map<const engine::Transform*, Entity> entities_;
    struct Inside {
        engine::Ref<engine::Collider> collider;
        const engine::Transform* root;
    };
    std::vector<Inside> inside_;  ///< one entry per collider in the lava
    std::vector<engine::Ref<engine::Transform>> burnt_;
    int globalActiveParticleCount = 0;
};
