#include "content/arena/arena_bots.h"

#include <map>
#include <memory>
#include <string>

#include "content/bots/bot_car.h"
#include "content/bots/bot_car_kinds.h"
#include "content/bots/bot_health_colours.h"
#include "content/shapes/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/arena/hud/health_bar_rotator.h"
#include "game/bots/assists/car_stuck_rotator.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/behaviours/block_target_behaviour.h"
#include "game/bots/behaviours/drunk_behaviour.h"
#include "game/bots/behaviours/follow_target.h"
#include "game/bots/car/distant_car_fidelity.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kBarWidth = 1.6f;       ///< m
constexpr float kBarHeight = 0.16f;     ///< m
constexpr float kBarFrame = 0.05f;      ///< m of dark rim round the fill
constexpr float kBarAboveRoof = 0.75f;  ///< m above the car's highest point
/// m: an attacker this close to the player's car goes for it: the whole floor, corner to corner, so that no bot
/// waits out of reach. The near ones come at once and the far ones a little later.
constexpr float kAttackReach = 140;
/// N m per kg of the car: the turn a bot gets when it is stuck nose to nose with throttle and steering held.
constexpr float kStuckTurnPerKg = 2.5f;
constexpr float kStuckSpeed = 1;         ///< m/s below which a bot may be stuck
constexpr float kStuckSeconds = 1.5f;    ///< s of being stuck before it is turned free
constexpr float kBlockStopShare = 0.5f;  ///< of its lead distance: how near the point a blocker stops

/// How each model fights: a light fast car comes in quickest and wide, a heavy one slower and straighter; a blocker
/// waits its own distance ahead of the player, so that several blockers stand apart; the drunk one changes its mind
/// at its own pace.
struct FightingStyle {
    float chaseSpeed;  ///< m/s an attacker brakes above
    float chaseSteer;  ///< steer per unit of the player's sideways direction: low swings wide and misses more
    float lead;        ///< m ahead of the player's car a blocker heads for
    float blockSpeed;  ///< m/s a blocker brakes above
    float musing;      ///< s between a drunk bot's decisions
};

struct ModelStyle {
    CarType type;
    FightingStyle style;
};
/// Each model's chase speed (m/s) and steer, lead (m), blocking speed (m/s) and musing (s).
constexpr ModelStyle kStyles[] = {
    {CarType::Muscle, {22, 1.4f, 12, 16, 2}},     {CarType::OffRoader, {17, 2, 18, 13, 2.5f}},
    {CarType::PickUp, {18, 1.7f, 9, 14, 1.8f}},   {CarType::Supercar, {26, 1.1f, 24, 18, 1.5f}},
    {CarType::Microcar, {15, 2.4f, 7, 12, 1.2f}}, {CarType::Truck, {14, 2, 15, 11, 3}},
    {CarType::Police, {21, 1.6f, 20, 16, 2}},     {CarType::HARRIS_DULLAHAN_65, {19, 1.5f, 11, 14, 2.2f}}};

FightingStyle StyleOf(CarType type) {
    for (const ModelStyle& entry : kStyles)
        if (entry.type == type) return entry.style;
    return kStyles[0].style;
}

constexpr float kFullLookNearPlayer = 12;  ///< m from the player's car within which a bot's wheels look at every step
/// s between the looks of the other bots' wheels. Moving ground under a wheel (another car) is looked at every step.
constexpr float kFarLookSeconds = 0.008f;

std::shared_ptr<engine::Mesh> Bar(Vec3 size) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Box(size, size.y * 0.3f).Done();
    return mesh;
}

std::shared_ptr<engine::Material> Flat(engine::Vec4 colour) {
    auto material = std::make_shared<engine::Material>("unlit");
    material->SetColor("_Color", colour);
    return material;
}

void Draw(Object& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = {std::move(material)};
        renderer.castShadows = false;
    });
}

/// The bar over the car: a dark frame and the fill that follows the bot's health.
void AddHealthBar(Object& root, BotManager& hub, float roof) {
    Object& bar = engine::NewObject("health bar", &root);
    static const auto frameMesh = Bar({kBarWidth + 2 * kBarFrame, kBarHeight + 2 * kBarFrame, 0.03f});
    static const auto fillMesh = Bar({kBarWidth, kBarHeight, 0.05f});
    static const auto frameLook = Flat({0.04f, 0.045f, 0.06f, 1});
    Object& frame = engine::NewObject("frame", &bar);
    Draw(frame, frameMesh, frameLook);
    Object& fill = engine::NewObject("fill", &bar);
    Draw(fill, fillMesh, Flat({0.2f, 0.9f, 0.3f, 1}));
    bar.Add<HealthBarRotator>([&](HealthBarRotator& rotator) {
        rotator._car = root;
        rotator._height = roof + kBarAboveRoof;
    });
    bar.Add<BotHealthBar>([&](BotHealthBar& shown) {
        shown._health = hub.HealthController();
        shown._fill = fill;
        shown._width = kBarWidth;
        shown._colours = BotHealthColours();
    });
}

void BuildArenaBot(CarType type, Object& root) {
    BotManager& hub = BuildBotCar(type, root);
    root.tag = kArenaBotTag;
    const BotCarKind& kind = BotCarKindOf(type);
    AddHealthBar(root, hub, kind.car.height);
    // The arena's floor is flat: away from the player's car a bot's wheels look at it every few steps and meet its
    // plane between.
    root.Add<DistantCarFidelity>([](DistantCarFidelity& fidelity) {
        fidelity.farFromPlayer = kFullLookNearPlayer;
        fidelity.reach = 0;
        fidelity.farLookSeconds = kFarLookSeconds;
    });
    const FightingStyle style = StyleOf(type);
    root.Add<FollowTarget>([&](FollowTarget& chase) {
        chase._followDistance = kAttackReach;
        chase._maxSpeed = style.chaseSpeed;
        chase._steerCrossMultiplier = style.chaseSteer;
    });
    root.Add<BlockTargetBehaviour>([&](BlockTargetBehaviour& block) {
        block._leadDistance = style.lead;
        block._stopDistance = style.lead * kBlockStopShare;
        block._maxSpeed = style.blockSpeed;
    });
    root.Add<DrunkBehaviour>([&](DrunkBehaviour& drunk) { drunk._decisionInterval = style.musing; });
    root.Add<CarStuckRotator>([&](CarStuckRotator& unstick) {
        unstick.carController = root.Get<WheelColliderCarController>();
        unstick.rotationTorque = kind.mass * kStuckTurnPerKg;
        unstick.stuckSpeedThreshold = kStuckSpeed;
        unstick.stuckTimeRequired = kStuckSeconds;
    });
    root.Add<AICarController>();
}

}  // namespace

std::string ArenaBotPath(CarType type) {
    std::string race = BotTemplatePath(type);
    return "bots/arena/" + race.substr(race.find_last_of('/') + 1);
}

void RegisterArenaBots() {
    for (CarType type : kBotCarTypes)
        engine::Resources::RegisterTemplate(ArenaBotPath(type), [type](Object& root) { BuildArenaBot(type, root); });
}

BotTypesHolderSO ArenaBotTypes() {
    BotTypesHolderSO table;
    for (CarType type : kBotCarTypes)
        table._botTypesHolders.push_back({type, engine::Resources::FindTemplate(ArenaBotPath(type))});
    return table;
}

}  // namespace content
