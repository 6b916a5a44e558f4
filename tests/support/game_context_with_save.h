#pragma once

#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

namespace testing_support {

/// The game's context object with a save loaded (a new one, in a test's own data folder) for the full catalogue.
inline PlayerProgress& GameContextWithSave() {
    constexpr int kCatalogueSize = 82;
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    GameContext& context = shell.Add<GameContext>();
    context.PlayerProgressService = shell.Add<PlayerProgressService>();
    context.PlayerProgressService->Initialize(kCatalogueSize);
    return context.PlayerProgress();
}

}  // namespace testing_support
