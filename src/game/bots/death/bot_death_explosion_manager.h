#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}
class BotManager;
class ObjectPool;

/// Sets off an explosion where a bot dies. Its object waits switched off in the scene until `Init` hands it the
/// bots to watch; with none handed over it watches every bot of the scene.
class BotDeathExplosionManager : public engine::Component {
public:
    static constexpr std::string_view EXPLOSION_POOL_TAG = "Explosion";

    engine::Ref<ObjectPool> _objectPool;  ///< where the explosions come from; the scene's shared pool when empty
    std::vector<engine::Ref<BotManager>> _botManagers;  ///< read when switched on: later additions are not watched

    /// Keeps `botManagers` and switches this object on, which starts the watch.
    void Init(const std::vector<engine::Ref<BotManager>>& botManagers);

private:
    void OnCreate() override;
    void OnEnable() override;

    void Item_OnDeath(BotManager& bot, engine::Ref<engine::Transform> damageFrom);

    std::vector<engine::Ref<BotManager>> _watched;  ///< the bots of `_botManagers` at the last switch-on
    bool _watchAll = true;
};
