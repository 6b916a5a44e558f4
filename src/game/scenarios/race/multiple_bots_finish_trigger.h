#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Object;
}

/// The finish line of a race against several bots: the player's car crossing it ends the race, won when no bot
/// crossed it first. It is armed again at every respawn and every car change, both of which restart the level.
class MultipleBotsFinishTrigger : public engine::Component {
public:
    /// Raised with the trigger when the player's car crosses, once until it is armed again.
    engine::Event<MultipleBotsFinishTrigger&> OnEnterCheckpoint;

    std::vector<engine::Ref<engine::Object>> _confettiParticles;  ///< switched on at the player's crossing

    /// No bot had crossed when the player did.
    bool WinRace() const { return _winRace; }
    bool BotCrossedFinish() const { return _isBotCrossFinish; }
    bool CarEnteredOnce() const { return _isCarEnteredOnce; }

    /// The player's crossing: once until the trigger is armed again.
    virtual void CompleteLevel();

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Arm();
    void OnChangeCar(drive::CarController&) { Arm(); }

    bool _winRace = false;
    bool _isBotCrossFinish = false;
    bool _isCarEnteredOnce = false;
};
