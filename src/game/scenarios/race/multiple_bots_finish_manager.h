#pragma once

#include "engine/scene/component.h"

class MultipleBotsFinishTrigger;
class PlayerResultHandler;

/// Turns the player's crossing of a finish race's line into the race's result, once the level has set it up.
class MultipleBotsFinishManager : public engine::Component {
public:
    engine::Ref<MultipleBotsFinishTrigger> _trigger;  ///< set before creation
    engine::Ref<PlayerResultHandler> _playerResultHandler;

    /// From now on a crossing gives a result.
    void Initialize() { _initialized = true; }

private:
    void OnCreate() override;
    void OnEnterCheckpoint(MultipleBotsFinishTrigger& trigger);

    bool _initialized = false;
};
