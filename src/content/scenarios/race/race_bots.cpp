#include "content/scenarios/race/race_bots.h"

#include <map>
#include <string>

#include "content/bots/bot_car.h"
#include "content/bots/bot_car_kinds.h"
#include "content/effects/burst_effect.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/assists/auto_stabilizer.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/scenarios/lane/enemy.h"
#include "game/scenarios/lane/enemy_obstacle_caster.h"

namespace content::race {

namespace {

constexpr float kLookAheadHeight = 0.5f;   ///< m above the bot's origin that its lane rays run
constexpr float kLookAheadFrom = 2.6f;     ///< m ahead of its centre: just past its nose
constexpr float kLookAhead = 90;           ///< m a bot sees down each lane
constexpr float kUprightTorquePerKg = 15;  ///< N m per kg of the bot at a right angle from upright
constexpr float kSidewaysDamping = 1;      ///< steer taken off per m/s of sideways speed: a lane is met, not passed
constexpr float kImpactCost = 0.5f;        ///< health lost per m/s of hitting speed
/// s a bot keeps a free lane before it may pick another: long enough that a player who closes in on it can read
/// where it goes and pass, which a change every few seconds, across the lane being passed in, does not allow.
constexpr float kLaneKeeping = 8;

void BuildLaneBot(CarType type, engine::Object& root) {
    root.name = BotCarKindOf(type).slug;
    // A race bot stays on the road when its death is announced: the player drives past its wreck.
    BotManager& hub = BuildBotCar(type, root, {.disableAfterDeath = false});
    // A race bot takes half the health of an arena bot for each impact: scraping a rail or a car alongside at race
    // speed counts the whole closing speed, and the race is about who is ahead, not who is left.
    if (HealthController* health = hub.HealthController()) health->SetDeformationStrength(kImpactCost);
    // Lane changes at full speed would roll a bot over: it is held upright, as hard as its weight needs.
    root.Add<AutoStabilizer>([&](AutoStabilizer& upright) {
        upright.Initialize(hub._rb.Get(), BotCarKindOf(type).mass * kUprightTorquePerKg);
    });
    root.Add<EnemyObstacleCaster>([](EnemyObstacleCaster& caster) {
        caster._rayCastOffset = {0, kLookAheadHeight, kLookAheadFrom};
        caster._raycastDistance = kLookAhead;
    });
    root.Add<Enemy>([](Enemy& driver) {
        driver._velocityDempfMultiplier = kSidewaysDamping;
        driver._laneChangeInterval = kLaneKeeping;
    });
}

/// The explosion of a wrecked race bot: a fireball, sparks and smoke, each layer bursting 70 particles.
void BuildExplosion(engine::Object& root) {
    constexpr int kPuff = 70;
    BuildBurstEffect(root,
                     {{.name = "fireball",
                       .count = kPuff,
                       .speed = 5,
                       .lifetime = 0.7f,
                       .drag = 2.5f,
                       .gravity = {0, 2, 0},
                       .startSize = 1.2f,
                       .endSize = 3.4f,
                       .startColour = {1, 0.78f, 0.35f, 1},
                       .endColour = {0.85f, 0.2f, 0.04f, 0},
                       .additive = true},
                      {.name = "sparks",
                       .count = kPuff,
                       .speed = 14,
                       .lifetime = 0.9f,
                       .drag = 0.8f,
                       .startSize = 0.12f,
                       .endSize = 0.04f,
                       .startColour = {1, 0.9f, 0.6f, 1},
                       .endColour = {1, 0.45f, 0.1f, 0},
                       .additive = true},
                      {.name = "smoke",
                       .count = kPuff,
                       .speed = 3,
                       .lifetime = 2.6f,
                       .drag = 1.2f,
                       .gravity = {0, 1.4f, 0},
                       .startSize = 1.5f,
                       .endSize = 6,
                       .startColour = {0.1f, 0.09f, 0.08f, 0.85f},
                       .endColour = {0.3f, 0.29f, 0.28f, 0}}},
                     3);
}

}  // namespace

const char* LaneBotPath(CarType type) {
    static const std::map<CarType, std::string>& paths = *[] {
        auto* made = new std::map<CarType, std::string>;
        for (CarType each : kBotCarTypes) (*made)[each] = std::string("scenarios/race/bots/") + BotCarKindOf(each).slug;
        return made;
    }();
    auto found = paths.find(type);
    return found == paths.end() ? "" : found->second.c_str();
}

const engine::Template& ExplosionTemplate() {
    static const engine::Template explosion{"scenarios/race/explosion", BuildExplosion};
    return explosion;
}

void RegisterLaneBots() {
    for (CarType type : kBotCarTypes)
        engine::Resources::RegisterTemplate(LaneBotPath(type),
                                            [type](engine::Object& root) { BuildLaneBot(type, root); });
}

}  // namespace content::race
