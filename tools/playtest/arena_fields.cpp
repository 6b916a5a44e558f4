#include "playtest/arena_fields.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/meteors/meteors_pool.h"
#include "game/arena/pickups/arena_bonus_activator.h"
#include "game/arena/props/barel_explode.h"
#include "game/arena/records/damage_calculator.h"
#include "game/arena/scenario/arena_scenario_entry_point.h"
#include "game/arena/scenario/car_spawner.h"
#include "game/bots/behaviours/bot_tree.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/hud/root/gameplay_ui_holder.h"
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

/// Hits one bot took from another since the first report of the match, counted as each bot's health hears them.
int& BotHits() {
    static int hits = 0;
    return hits;
}

void CountBotHit(float, engine::Ref<engine::Transform> damageFrom) {
    const engine::Transform* from = damageFrom.Get();
    if (from && static_cast<const engine::Object*>(from)->Get<BotManager>()) ++BotHits();
}

/// Starts hearing the hits of every bot the match has made that is not heard yet.
void HearBotHits(const ArenaController& arena) {
    static std::vector<engine::Ref<HealthController>> heard;
    std::erase_if(heard, [](const engine::Ref<HealthController>& health) { return !health; });
    if (heard.empty()) BotHits() = 0;  // a new scene: its count starts afresh
    for (const engine::Ref<BotManager>& bot : arena.BotManagersPool()) {
        HealthController* health = bot ? bot->HealthController() : nullptr;
        if (!health || std::any_of(heard.begin(), heard.end(), [&](const auto& h) { return h.Get() == health; }))
            continue;
        health->OnTakeDamage.Add(&CountBotHit);
        heard.emplace_back(health);
    }
}

/// How the bots in play stand round the player's car, in metres on the floor: the nearest, the median and the
/// farthest, and how many are within `kClose`.
Json Spread(const std::vector<BotManager*>& bots) {
    constexpr float kClose = 10;  ///< m
    gameplayManager* level = gameplayManager::instance.Get();
    const engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car || bots.empty()) return Json();
    std::vector<float> apart;
    for (const BotManager* bot : bots) {
        engine::Vec3 d = bot->Owner().Position() - car->Position();
        apart.push_back(std::hypot(d.x, d.z));
    }
    std::sort(apart.begin(), apart.end());
    return {{"nearest", apart.front()},
            {"median", apart[apart.size() / 2]},
            {"farthest", apart.back()},
            {"close", std::count_if(apart.begin(), apart.end(), [](float m) { return m < kClose; })}};
}

void ArenaReport(Json& report) {
    const ArenaController* arena = ArenaController::instance.Get();
    if (!arena) return;
    Json fields;
    fields["mode"] = std::string(engine::EnumName(arena->matchMode()));
    fields["started"] = arena->MatchStarted();
    fields["ended"] = arena->MatchEnded();
    fields["fighting"] = arena->CountdownFinished();
    const std::vector<BotManager*> inPlay = InPlay(*arena);
    fields["bots"] = static_cast<int>(inPlay.size());
    fields["spread"] = Spread(inPlay);
    // Bots whose mind ran nothing this frame: out of every behaviour's reach, they drive on as they last did.
    fields["idle"] = std::count_if(inPlay.begin(), inPlay.end(), [](const BotManager* bot) {
        const BotTree* tree = bot->Owner().Get<BotTree>();
        return tree && tree->Doing() == BotTree::kIdle;
    });
    HearBotHits(*arena);
    fields["botHits"] = BotHits();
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

/// Every component of a kind in the loaded scenes, switched off ones too.
template <class T>
std::vector<T*> AllOf() {
    std::vector<T*> found;
    for (engine::Scene* scene : engine::Scenes::Loaded())
        for (engine::Object* root : scene->Roots()) root->GetAllInChildren<T>(found, true);
    return found;
}

/// The bots of an arena scenario level that are in play now, in the order its spawner knows them.
std::vector<BotManager*> InPlay(const CarSpawner& spawner) {
    std::vector<BotManager*> bots;
    for (const engine::Ref<BotManager>& bot : spawner.Bots())
        if (bot && bot->Owner().ActiveInHierarchy() && bot->HealthController() && bot->HealthController()->IsAlive())
            bots.push_back(bot.Get());
    return bots;
}

/// "hazards": {"meteors" (rocks in flight), "barrels" (still standing), "armed", "pickups" (ready to take),
/// "bonus" (one rides on the player's car)}. Absent where there are none.
void HazardsReport(Json& report) {
    std::vector<arena::Meteor*> rocks = AllOf<arena::Meteor>();
    std::vector<BarelExplode*> barrels = AllOf<BarelExplode>();
    std::vector<ArenaBonusActivator*> pickups = AllOf<ArenaBonusActivator>();
    if (rocks.empty() && barrels.empty() && pickups.empty()) return;
    Json fields;
    int flying = 0, standing = 0, armed = 0, ready = 0;
    bool bonus = false;
    for (const arena::Meteor* rock : rocks) flying += rock->Owner().ActiveInHierarchy();
    for (const BarelExplode* barrel : barrels) {
        if (!barrel->Owner().ActiveInHierarchy()) continue;
        ++standing;
        armed += barrel->Triggered();
    }
    for (const ArenaBonusActivator* pickup : pickups) {
        if (!pickup->Owner().ActiveInHierarchy()) continue;
        ready += !pickup->Cooldown();
        bonus |= pickup->SpawnedBonus() != nullptr;
    }
    fields["meteors"] = flying;
    fields["barrels"] = standing;
    fields["armed"] = armed;
    fields["pickups"] = ready;
    fields["bonus"] = bonus;
    report["hazards"] = fields;
}

/// "arenaLevel": {"destroyed", "target", "alive" (the level's bots in play), "finished", "banner" (the win banner
/// is up), "bar" (the HUD bar's text)}. Absent outside an arena scenario level.
void ArenaLevelReport(Json& report) {
    std::vector<ArenaScenarioEntryPoint*> entries = AllOf<ArenaScenarioEntryPoint>();
    if (entries.empty() || !entries.front()->Progress()) return;
    const ArenaPlayerProgress& progress = *entries.front()->Progress();
    Json fields;
    fields["destroyed"] = progress.CurrentDestroyedCars.Value();
    fields["target"] = progress.DestroyCarTarget;
    fields["finished"] = progress.Finished.Value();
    if (const CarSpawner* spawner = entries.front()->_carSpawner.Get())
        fields["alive"] = static_cast<int>(InPlay(*spawner).size());
    const GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    const engine::Object* banner = hud ? hud->ArenaScenarioWinView.Get() : nullptr;
    fields["banner"] = banner && banner->ActiveInHierarchy();
    const engine::Object* bar = hud ? hud->ArenaScenarioProgressBar.Get() : nullptr;
    if (bar && bar->ActiveInHierarchy())
        if (const engine::Text* text = bar->GetInChildren<engine::Text>()) fields["bar"] = text->text;
    report["arenaLevel"] = fields;
}

/// {"meteor": 14}: a rock of the scene's meteor pool falls on the player's car from that many metres above it, at
/// 40 m/s, led so that it meets the car where the car will be.
StepResult Meteor(Runner&, const Json& value) {
    constexpr float kFallSpeed = 40;  ///< m/s
    std::vector<arena::MeteorsPool*> pools = AllOf<arena::MeteorsPool>();
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (pools.empty() || !car) return "a rock falls on the player's car, and there is no meteor pool or no car";
    arena::Meteor* rock = pools.front()->GetMeteor();
    if (!rock || !rock->Rigidbody) return "the meteor pool gives no rock";
    rock->Owner().SetActive(true);
    const float height = value.get<float>();
    const engine::RigidBody* body = car->Get<engine::RigidBody>();
    const engine::Vec3 lead = body ? body->Velocity() * (height / kFallSpeed) : engine::Vec3(0);
    rock->Rigidbody->Place().SetPosition(car->Position() + lead + engine::Vec3(0, height, 0));
    rock->Rigidbody->SetVelocity({0, -kFallSpeed, 0});
    return {};
}

/// {"wreck": 0}: the match's bot in play at that index (of an arena scenario level, the level's) loses all its
/// health to the player's car.
StepResult Wreck(Runner&, const Json& value) {
    ArenaController* arena = ArenaController::instance.Get();
    std::vector<ArenaScenarioEntryPoint*> entries = AllOf<ArenaScenarioEntryPoint>();
    const CarSpawner* spawner = entries.empty() ? nullptr : entries.front()->_carSpawner.Get();
    if (!arena && !spawner) return "a bot is wrecked in an arena match or level, and there is none";
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return "a bot is wrecked by the player's car, and there is none";
    std::vector<BotManager*> bots = arena ? InPlay(*arena) : InPlay(*spawner);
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
    Runner::AddStep("meteor", Takes::Whole, Meteor);
    Runner::AddField(ArenaReport);
    Runner::AddField(HazardsReport);
    Runner::AddField(ArenaLevelReport);
}

}  // namespace playtest
