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
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/behaviours/follow_target.h"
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
/// m: an attacker this close to the player's car goes for it. Most of the floor, so that the near ones come at
/// once and the far ones a little later, as the player drives about.
constexpr float kAttackReach = 65;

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
    root.Add<FollowTarget>([](FollowTarget& chase) { chase._followDistance = kAttackReach; });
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
