#include "game/scenarios/launch/scenario_utils.h"

#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

namespace ScenarioUtils {

bool IsScenarioCompleted(const ScenarioData& data) {
    PlayerProgress& save = GameContext::Instance->PlayerProgress();
    return save.RaceProgressData.GetRaceProgress(data.ScenarioName).Progress > data.GetMaxLevelIndex();
}

bool IsCanGetScenarioDataVariantG(const ScenarioData* variantG) {
    PlayerProgress& save = GameContext::Instance->PlayerProgress();
    return save.ScenarioRacesSettingsData.ScenarioVariant == ScenarioVariantEnum::G && variantG != nullptr;
}

}  // namespace ScenarioUtils
