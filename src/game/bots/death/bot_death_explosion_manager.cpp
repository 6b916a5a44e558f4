/*
 * Hears every bot's death through the static event, drops those not on its watch list and spawns
 * an explosion from a pool slightly above the others. The list is rebuilt at each switch-on.
 */
#include "game/bots/death/bot_death_explosion_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/bots/death/bot_manager.h"
#include "game/pool/object_pool.h"

static constexpr float kExplosionLift = 0.5f;  ///< metres above the bot's origin

void BotDeathExplosionManager::OnCreate() {
    // Every death passes through the static event; the watch list, taken at each switch-on, says whose count.
    Listen(BotManager::OnDeathStatic, &BotDeathExplosionManager::Item_OnDeath);
}

void BotDeathExplosionManager::OnEnable() {
    // Decided from the list as given, not from what survives the loop: a list whose bots are all
    // gone watches none, rather than all.
    _watchAll = _botManagers.empty();
    _watched.clear();
    for (size_t i = 0; i < _botManagers.size(); ++i) {
        if (_botManagers[i])
            _watched.push_back(_botManagers[i]);
        else
            engine::Log::Warning("[BotDeathExplosionManager] Bot {} of the list is gone; it is not watched", i);
    }
}

void BotDeathExplosionManager::Init(const std::vector<engine::Ref<BotManager>>& botManagers) {
    // The list has to be in place before the switch-on, because `OnEnable` reads it.
    _botManagers = botManagers;
    Owner().SetActive(true);
}

void BotDeathExplosionManager::Item_OnDeath(BotManager& bot, engine::Ref<engine::Transform>) {
    // Bots are matched by address, so an entry whose bot has since gone matches nobody.
    auto isBot = [&bot](const engine::Ref<BotManager>& watched) { return watched.Get() == &bot; };
    if (!_watchAll && std::none_of(_watched.begin(), _watched.end(), isBot)) return;
    const engine::Vec3 at = bot.Place().Position() + engine::Vec3(0, kExplosionLift, 0);
    const engine::Quat identity(1, 0, 0, 0);
    if (ObjectPool* pool = _objectPool.Get())
        pool->SpawnFromPool(EXPLOSION_POOL_TAG, at, identity, nullptr);
    else
        ObjectPool::SpawnShared(EXPLOSION_POOL_TAG, at, identity);
}
