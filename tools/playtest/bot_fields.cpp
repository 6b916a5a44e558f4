#include "playtest/bot_fields.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/behaviours/bot_tree.h"
#include "game/bots/behaviours/flipped_damage_dealer.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/lane/enemy.h"
#include "game/softbody/simple/soft_deformation.h"
#include "playtest/script.h"

namespace playtest {

void ForEachBot(const std::function<void(engine::Object&)>& visit) {
    for (engine::Object* root : engine::Scenes::Active().Roots())
        root->ForEachInTree([&](engine::Object& object) {
            if (object.Get<BotManager>()) visit(object);
        });
}

namespace {

using engine::Vec3;
using Type = AICarController::BotBehaviourType;

constexpr float kDropHeight = 0.3f;     ///< m above the car's ground that a bot is put down at
constexpr float kFarthest = 500;        ///< m from the car a bot may be put
constexpr float kFastSteerAngle = 8;    ///< degrees of the front wheels at full lock from `kSteerNarrowedAt` on
constexpr float kSteerNarrowedAt = 60;  ///< km/h

/// What a bot's mind is on: its tree's last behaviour, a lane bot's lane, or nothing.
std::string Behaviour(const engine::Object& bot) {
    if (const BotTree* tree = bot.Get<BotTree>()) return tree->Doing();
    if (const Enemy* lane = bot.Get<Enemy>()) {
        const HealthController* health = lane->_healthController.Get();
        if (health && !health->IsAlive()) return "dead";
        return "lane " + std::to_string(lane->_currentLaneIndex);
    }
    return "none";
}

Json BotReport(engine::Object& bot) {
    Json fields;
    fields["name"] = bot.name;
    fields["active"] = bot.ActiveInHierarchy();
    if (const AICarController* arena = bot.Get<AICarController>())
        fields["type"] = BotBehaviourName(arena->_botBehaviourType);
    fields["behaviour"] = Behaviour(bot);
    if (const WheelColliderCarController* drive = bot.Get<WheelColliderCarController>()) {
        fields["motor"] = drive->motorInput;
        fields["steer"] = drive->steerInput;
        fields["brake"] = drive->brakeInput;
        if (const engine::RigidBody* body = drive->Rigidbody())
            fields["kmh"] = glm::length(body->Velocity()) * engine::kKmhPerMetrePerSecond;
    }
    if (const BotManager* hub = bot.Get<BotManager>())
        if (const HealthController* health = hub->HealthController()) fields["health"] = health->CurrentHealth();
    Vec3 at = bot.Position();
    fields["position"] = {at.x, at.y, at.z};
    // How deep the deepest dent of its panels goes, metres from where its nodes started.
    if (SoftDeformation* dents = bot.GetInChildren<SoftDeformation>(true)) {
        float deepest = 0;
        for (size_t i = 0; i < dents->allControlPoints.size(); ++i)
            if (const engine::Transform* node = dents->allControlPoints[i].Get())
                deepest = std::max(deepest, glm::distance(node->LocalPosition(), dents->StartPosition(i)));
        fields["dent"] = deepest;
    }
    fields["upright"] = bot.Up().y;
    return fields;
}

void BotsReport(Json& report) {
    Json bots = Json::array();
    ForEachBot([&](engine::Object& bot) { bots.push_back(BotReport(bot)); });
    if (!bots.empty()) report["bots"] = bots;
}

/// {"bot": {"ahead": 40, "right": 0, "behaviour": "Attack", "heading": 180}}: an arena bot car on its wheels, `ahead`
/// metres in front of the player's car and `right` to its side, turned `heading` degrees from the car's heading
/// (180: facing the car), with its health, hub, flip damage and brain.
StepResult PutBot(Runner&, const Json& value) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return "a bot is placed from the car, and there is none";
    float ahead = static_cast<float>(NumberField(value, "ahead", 40, -kFarthest, kFarthest));
    float right = static_cast<float>(NumberField(value, "right", 0, -kFarthest, kFarthest));
    float heading = static_cast<float>(NumberField(value, "heading", 180, -360, 360));
    std::string kind = value.value("behaviour", std::string("Attack"));
    Type type = Type::Attack;
    if (kind == "Block")
        type = Type::Block;
    else if (kind == "Random")
        type = Type::Random;
    else if (kind != "Attack")
        return "behaviour is one of \"Attack\", \"Block\", \"Random\"";
    Vec3 forward = engine::Normalised(Vec3(car->Forward().x, 0, car->Forward().z));
    Vec3 side = engine::Normalised(Vec3(car->Right().x, 0, car->Right().z));
    float carHeading = glm::degrees(std::atan2(forward.x, forward.z));
    engine::Object& bot = engine::NewObject("bot " + kind);
    bot.SetPose(car->Position() + forward * ahead + side * right + Vec3(0, kDropHeight, 0),
                engine::FromEuler({0, carHeading + heading, 0}));
    // A bot car's tuning narrows its steering at speed, or a behaviour on full lock rolls it over.
    AssembleBotCar(bot).SetSteerLimiting(true, kFastSteerAngle, kSteerNarrowedAt);
    bot.Add<HealthController>();
    bot.Add<BotManager>();
    bot.Add<FlippedDamageDealer>();
    bot.Add<AICarController>([&](AICarController& brain) { brain.Initialize(nullptr, type); });
    return {};
}

/// {"crashCar": {"ahead": 20, "right": 0, "model": "muscle", "heading": 0}}: a bot car "bots/<model>" standing on its
/// wheels with no brain, `ahead` metres in front of the player's car: a target that moves only when struck, and
/// dents where it is.
StepResult PutCrashCar(Runner&, const Json& value) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!car) return "a crash car is placed from the car, and there is none";
    float ahead = static_cast<float>(NumberField(value, "ahead", 20, -kFarthest, kFarthest));
    float right = static_cast<float>(NumberField(value, "right", 0, -kFarthest, kFarthest));
    float heading = static_cast<float>(NumberField(value, "heading", 90, -360, 360));
    std::string path = "bots/" + value.value("model", std::string("muscle"));
    Vec3 forward = engine::Normalised(Vec3(car->Forward().x, 0, car->Forward().z));
    Vec3 side = engine::Normalised(Vec3(car->Right().x, 0, car->Right().z));
    float carHeading = glm::degrees(std::atan2(forward.x, forward.z));
    engine::Object* target = engine::Instantiate(path);
    if (!target) return "there is no bot car " + path;
    target->SetPose(car->Position() + forward * ahead + side * right + Vec3(0, kDropHeight, 0),
                    engine::FromEuler({0, carHeading + heading, 0}));
    return {};
}

}  // namespace

void AddBotFields() {
    Runner::AddStep("bot", Takes::Object, PutBot);
    Runner::AddStep("crashCar", Takes::Object, PutCrashCar);
    Runner::AddField(BotsReport);
}

}  // namespace playtest
