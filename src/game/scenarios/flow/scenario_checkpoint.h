#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// The plain finish line of a scenario level: the player's car driving into its trigger wins the level, once.
class ScenarioCheckpoint : public engine::Component {
public:
    /// Raised with the checkpoint once it has completed its level.
    static inline engine::Event<ScenarioCheckpoint&> OnEnterCheckpoint;

    std::vector<engine::Ref<engine::Object>> _confettiParticles;  ///< switched on at the finish

    /// Wins the level: the confetti, the completion, then `OnEnterCheckpoint`. Only the first call acts.
    virtual void CompleteLevel();
    bool CarEnteredOnce() const { return _isCarEnteredOnce; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _isCarEnteredOnce = false;
};
