#pragma once

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

namespace testing_support {

/// The run's context object with a save game loaded from the current data folder, as the start-up leaves them.
inline GameContext& StartSaveGame(int catalogueSize = 82) {
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    GameContext& context = shell.Add<GameContext>();
    context.PlayerProgressService = shell.Add<PlayerProgressService>();
    context.PlayerProgressService->Initialize(catalogueSize);
    return context;
}

}  // namespace testing_support
