#pragma once

#include "engine/scene/component.h"
#include "game/scenarios/launch/scenario_custom_level_order.h"
#include "game/shell/boot/session_data.h"

class PlayerProgressService;
class SevenDayRewardService;
class RateUsService;
class SceneLoaderService;
struct PlayerProgress;
struct CarCustomizationData;

/// The run's one service object, kept across every scene: through it every part of the game reaches the save game.
class GameContext : public engine::Component {
public:
    static constexpr const char* kObjectName = "---[GameContext]---";
    static inline engine::Ref<GameContext> Instance;

    engine::Ref<::PlayerProgressService> PlayerProgressService;
    engine::Ref<::SevenDayRewardService> SevenDayRewardService;
    engine::Ref<::RateUsService> RateUsService;
    engine::Ref<::SceneLoaderService> SceneLoaderService;
    /// What this run carries from scene to scene; never saved.
    ::SessionData SessionData;
    ::ScenarioCustomLevelOrder ScenarioCustomLevelOrder;

    /// The live save tree; the service must have been initialised.
    ::PlayerProgress& PlayerProgress() const;
    /// The live save tree of the live context; null when there is no context or its save is not loaded.
    static ::PlayerProgress* LoadedProgress();
    /// The saved look of customisation slot `slot` of car `car`, made empty (nothing stored) when there is none.
    ::CarCustomizationData& GetCarCustomizationData(int car, int slot) const;

    /// Takes every listener off the framework's app-pause event: the game pauses only when asked (its pause menu,
    /// its back key), never because the app went to the background, which the save and the mix handle themselves.
    static void DisableMerrowinPause();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
