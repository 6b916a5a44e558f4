/*
 * Looks up a level's finish distance from the player's progress, then either moves the finish
 * object there or switches it off.
 */
#include "game/scenarios/race/finish_distance_manager.h"

#include "engine/scene/object.h"
#include "game/scenarios/race/race_tables.h"
#include "game/shell/boot/game_context.h"

void FinishDistanceManager::Initialize(int levelIndex) {
    engine::Object* finish = _finish.Get();
    GameContext* context = GameContext::Instance.Get();
    if (!finish || !context) return;
    float distance = raceTables::FinishDistance(context->PlayerProgress(), levelIndex);
    if (distance <= 0) {
        finish->SetActive(false);
        return;
    }
    engine::Transform* spawn = _spawnPoint.Get();
    // Without a spawn point the distance counts from the world origin: 500 puts the finish at (0,
    // 0, 500).
    engine::Vec3 from = spawn ? spawn->Position() : engine::Vec3(0);
    finish->SetPosition(from + engine::Vec3(0, 0, 1) * distance);
}
