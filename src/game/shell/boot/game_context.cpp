#include "game/shell/boot/game_context.h"

#include "game/shell/save/player_progress_service.h"

void GameContext::OnCreate() { Instance = this; }

void GameContext::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

PlayerProgress& GameContext::PlayerProgress() const { return *PlayerProgressService->Progress; }
