#include "playtest/arena_fields.h"

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/damage_calculator.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/save/scenario_records.h"
#include "playtest/script.h"

namespace playtest {

namespace {

/// The match's bots that are in play now, in the order the match made them.
std::vector<BotManager*> InPlay(const ArenaController& arena) {
    std::vector<BotManager*> bots;
    for (const engine::Ref<BotManager>& bot : arena.BotManagersPool())
        if (bot && bot->Owner().ActiveInHierarchy() && bot->HealthController() && bot->HealthController()->IsAlive())
            bots.push_back(bot.Get());
    return bots;
}

void ArenaReport(Json& report) {
    const ArenaController* arena = ArenaController::instance.Get();
    if (!arena) return;
    Json fields;
    fields["mode"] = std::string(engine::EnumName(arena->matchMode()));
    fields["started"] = arena->MatchStarted();
    fields["ended"] = arena->MatchEnded();
    fields["fighting"] = arena->CountdownFinished();
    fields["bots"] = static_cast<int>(InPlay(*arena).size());
    fields["made"] = static_cast<int>(arena->BotManagersPool().size());
    if (const DamageCalculator* tally = arena->_damageCalculator.Get()) {
        fields["kills"] = tally->BotsDestroyed();
        fields["damage"] = tally->DamageDone();
    }
    if (const engine::Text* clock = arena->_timeText.Get(); clock && clock->Owner().ActiveInHierarchy())
        fields["clock"] = clock->text;
    const ArenaRecord& records = DamageCalculator::Records();
    fields["records"] = {{"destroyed", records.MaxDestroyedInGeneral},
                         {"deathMatch", records.MaxDestroyedInDeathMatch},
                         {"timeMatch", records.MaxDestroyedInTimeMatch}};
    report["arena"] = fields;
}

/// {"wreck": 0}: the match's bot in play at that index loses all its health to the player's car.
StepResult Wreck(Runner&, const Json& value) {
    ArenaController* arena = ArenaController::instance.Get();
    if (!arena) return "a bot is wrecked in an arena match, and there is none";
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return "a bot is wrecked by the player's car, and there is none";
    std::vector<BotManager*> bots = InPlay(*arena);
    const int index = value.get<int>();
    if (index < 0 || index >= static_cast<int>(bots.size()))
        return "there are " + std::to_string(bots.size()) + " bots in play";
    HealthController& health = *bots[static_cast<size_t>(index)]->HealthController();
    health.TakeDamage(health.CurrentHealth(), car);
    return {};
}

}  // namespace

void AddArenaFields() {
    Runner::AddStep("wreck", Takes::Whole, Wreck);
    Runner::AddField(ArenaReport);
}

}  // namespace playtest
