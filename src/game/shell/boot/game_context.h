#pragma once

#include "engine/scene/component.h"

class PlayerProgressService;
class SevenDayRewardService;
struct PlayerProgress;

/// The run's one service object, kept across every scene: through it every part of the game reaches the save game.
class GameContext : public engine::Component {
public:
    static constexpr const char* kObjectName = "---[GameContext]---";
    static inline engine::Ref<GameContext> Instance;

    engine::Ref<::PlayerProgressService> PlayerProgressService;
    engine::Ref<::SevenDayRewardService> SevenDayRewardService;

    /// The live save tree; the service must have been initialised.
    ::PlayerProgress& PlayerProgress() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
