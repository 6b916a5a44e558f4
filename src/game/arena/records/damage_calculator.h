#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/shell/boot/session_data.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
struct ArenaRecord;
class ArenaController;
class BotManager;

/// Counts the damage the player's car deals to the bots and the bots destroyed in an arena match, shows both on the
/// HUD and keeps the player's arena records in the save game up to date as the numbers grow. Its object waits
/// switched off until the match hands it the bots with `Init`.
class DamageCalculator : public engine::Component {
public:
    std::vector<engine::Ref<BotManager>> _botManagers;  ///< read when first switched on
    engine::Ref<ArenaController> _arenaController;
    engine::Ref<engine::Text> _killedText;
    engine::Ref<engine::Text> _damageText;
    engine::Ref<engine::Text> _killedWinPanelInGeneralText;
    engine::Ref<engine::Text> _killedWinPanelText;
    engine::Ref<engine::Text> _damageWinPanelText;
    engine::Ref<engine::Text> _killedRecodWinPnallText;
    engine::Ref<engine::Text> _damageRecodWinPnallText;

    int BotsDestroyed() const { return _botDetroyed; }
    float DamageDone() const { return _damageDone; }

    void Init(const std::vector<engine::Ref<BotManager>>& botManagers);
    void Bot_OnDeath(BotManager& bot, engine::Ref<engine::Transform> damageFrom);
    /// At the end of a death match: every listed bot already dead counts, its announcement still to come or not.
    void CountAllBotsAsDestroyed();

    /// Whether `damageFrom` is the player's car (bots drive their own controller, so bot-on-bot never is).
    static bool FromPlayersCar(const engine::Transform* damageFrom);
    /// The save game's arena records; a record of this process's own where there is no save (a test scene).
    static ArenaRecord& Records();

private:
    void OnCreate() override;
    void OnEnable() override { UpdateText(); }

    void HealthController_OnTakeDamage(float amount, engine::Ref<engine::Transform> damageFrom);
    void MatchEnded(MatchMode, bool) { _stopDamageCalculation = true; }
    void SaveDestroyProgress(int count);
    void SaveDamageProgress(float total);
    void UpdateText();
    MatchMode Mode() const;

    int _botDetroyed = 0;
    float _damageDone = 0;
    bool _stopDamageCalculation = false;
};
