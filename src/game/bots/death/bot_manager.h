#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleEmitter;
class RigidBody;
class Transform;
}  // namespace engine
class HealthController;
class JointController;
class SoftDeformation;

/// The hub of a bot car: it joins the car's health, its cheap dents and its breakable doors, and turns the moment
/// its health runs out into a death announced a few seconds later, while the wreck smokes. Whatever reacts to a
/// bot's death (the match, the tally, the explosion) listens here, not to the health.
class BotManager : public engine::Component {
public:
    /// This bot has died; the transform is what dealt the killing damage, or empty.
    engine::Event<BotManager&, engine::Ref<engine::Transform>> OnDeath;
    /// Any bot has died; raised right after that bot's own `OnDeath`.
    static inline engine::Event<BotManager&, engine::Ref<engine::Transform>> OnDeathStatic;

    engine::Ref<engine::ParticleEmitter> _smokeParticle;  ///< plays from the moment health reaches 0
    bool _disableAfterDeath = true;                       ///< switch the bot off when its death is announced
    float _deathDelay = 3;                                ///< seconds of game time from health 0 to the announcement
    std::vector<engine::Ref<JointController>> _jointControllers;  ///< the breakable hinged parts
    engine::Ref<engine::RigidBody> _rb;                           ///< the one on this object when left empty
    engine::Ref<SoftDeformation> _softDeformation;                ///< the one on this object when left empty
    engine::Ref<::HealthController> _healthController;            ///< the one on this object when left empty
    float _groundLevel = -20;                                     ///< metres of world height: below it the bot dies

    ::HealthController* HealthController() const { return _healthController.Get(); }
    ::HealthController* GetHealthController() const { return _healthController.Get(); }

    /// Prepares a newly made bot: its dents gather their nodes and each hinged part remembers its place.
    void Init();
    /// Makes the bot as good as new for reuse: standing still, undented, at full health, no smoke, and no death
    /// pending any more. A bot without a body is left as it is.
    void Repair(bool forceRepairAllFastNodes);
    /// Moves the body and then the bot itself to `newPos`.
    void SetPosition(engine::Vec3 newPos);
    /// Waiting out the delay between health 0 and the announced death.
    bool Dying() const { return _dying.Running(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void FindParts();
    void HealthController_OnDeath(engine::Ref<engine::Transform> damageFrom);
    engine::Routine AnnounceDeath(engine::Ref<engine::Transform> damageFrom);

    engine::RoutineHandle _dying;
};
