#pragma once

#include <string_view>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Object;
class Template;
}  // namespace engine

/// A bonus pickup in the arena: the player's car that drives through it gets a copy of its bonus (an effect or a
/// gadget) at its centre of mass for a while, and the pickup shrinks away, stays hidden, then grows back.
class ArenaBonusActivator : public engine::Component {
public:
    /// Keeps its object on `Target`'s pose at every physics step.
    class BonusFollower : public engine::Component {
    public:
        engine::Ref<engine::Transform> Target;

    private:
        void OnPhysicsStep() override;
    };

    const engine::Template* _bonusObject = nullptr;  ///< what is put on the car
    engine::Ref<engine::Collider> _triggerCollider;  ///< the pickup's trigger; its own collider when unset
    float _deactivationTime = 16;                    ///< s hidden, and so s the bonus stays on the car
    float _scaleDuration = 0.5f;                     ///< s to shrink away and to grow back
    bool _attachToParent = false;                    ///< the bonus is a child of the anchor, else it follows it

    bool Cooldown() const { return _isCooldown; }
    engine::Object* SpawnedBonus() const { return _spawnedBonus.Get(); }

    void ActivateBonusForPlayer(engine::Object& player);
    /// Where the bonus sits on the car: a child named "COM" (directly under the car, else anywhere below it), else
    /// the car itself.
    static engine::Transform& FindCOM(engine::Object& player);
    /// Depth first: a child of that name wins, else its own subtree is searched before the next sibling.
    static engine::Transform* FindChildRecursive(engine::Transform& parent, std::string_view targetName);
    void SetState(bool active);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine CooldownRoutine();
    engine::Routine ScaleRoutine(engine::Vec3 targetScale, float duration);

    engine::Ref<engine::Object> _spawnedBonus;
    bool _isCooldown = false;
    engine::Vec3 _initialScale{1};
};
