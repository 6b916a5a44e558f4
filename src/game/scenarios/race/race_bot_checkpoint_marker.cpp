/*
 * Keeps the bots and the player it is given, then at the end of its first frame goes from the
 * level's canvas through the UI holder to the bot pointer and hands them over.
 */
#include "game/scenarios/race/race_bot_checkpoint_marker.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/hud/markers/marker_views.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

void RaceBotCheckpointMarker::Initialize(std::vector<engine::Ref<engine::Transform>> bots, engine::Transform* player) {
    _bots = std::move(bots);
    _player = player;
}

void RaceBotCheckpointMarker::OnStart() { StartRoutine(MarkAfterFirstFrame()); }

engine::Routine RaceBotCheckpointMarker::MarkAfterFirstFrame() {
    // The wait lets an entry point call `Initialize` from its own `OnStart` in the same frame,
    // whichever of the two starts first.
    co_await engine::EndOfFrame();
    gameplayManager* level = gameplayManager::instance.Get();
    if (!_player && level && level->car) _player = &level->car->Owner();
    // Each step yields null when the one before it did, so a missing level, canvas or holder ends
    // in the one warning below.
    engine::Object* hud = level ? level->gameplayCanvas.Get() : nullptr;
    GameplayUiHolder* views = hud ? hud->Get<GameplayUiHolder>() : nullptr;
    BotMarkerView* pointer = nullptr;
    if (views)
        if (engine::Object* view = views->BotMarkerView.Get()) pointer = view->Get<BotMarkerView>();
    if (!pointer) {
        engine::Log::Warning("[RaceBotCheckpointMarker] No bot pointer on the HUD to hand the bots to");
        co_return;
    }
    pointer->Initialize(_bots, _player.Get());
    pointer->Show();
}
