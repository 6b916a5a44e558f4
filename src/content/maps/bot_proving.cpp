#include "content/maps/bot_proving.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/bots/bot_car.h"
#include "content/bots/bot_car_kinds.h"
#include "content/maps/driving_rig.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/placing.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/terrain.h"
#include "content/traffic/traffic_cars.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/behaviours/car_crash_ai.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/race/race_bot_checkpoint_marker.h"
#include "game/traffic/traffic_system.h"
#include "packages/drive/car_controller.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace content {

namespace {

using namespace kit;

constexpr float kMapSize = 900;         ///< metres across
constexpr float kCell = 4;              ///< metres between the ground's points
constexpr float kRoadFrom = -380;       ///< metres along z where the road starts
constexpr float kRoadTo = 380;          ///< and where it ends
constexpr float kPlayerAt = 60;         ///< metres along the road where the player's car starts
constexpr float kSpawnLift = 0.4f;      ///< metres above the road the cars are let down from
constexpr float kLaneWidth = 3.5f;      ///< metres between the traffic's lanes
constexpr float kValleyHalfWidth = 40;  ///< metres either side of the road where the ground is level
constexpr float kValleyRise = 80;       ///< metres beyond that over which the meadow rises to its full roll
constexpr int kBotCarCount = static_cast<int>(kBotCarTypes.size());

// The paddock beside the road where all eight stand in a row, noses to the road.
constexpr float kPaddockX = 16;  ///< metres right of the road's centre line, the row's middle
constexpr float kPaddockFrom = kRoadFrom + kPlayerAt + 22;  ///< metres along z, the first car
constexpr float kPaddockPitch = 6.5f;                       ///< metres between the cars
constexpr float kPaddockRim = 5;                            ///< metres of gravel round the row

Vec2 PaddockLow() { return {kPaddockX - kPaddockRim, kPaddockFrom - kPaddockRim}; }
Vec2 PaddockHigh() {
    return {kPaddockX + kPaddockRim, kPaddockFrom + kPaddockPitch * (kBotCarCount - 1) + kPaddockRim};
}
bool InPaddock(Vec2 xz) {
    return xz.x >= PaddockLow().x && xz.x <= PaddockHigh().x && xz.y >= PaddockLow().y && xz.y <= PaddockHigh().y;
}

Vec4 GroundTint(Vec3 at, Vec3) {
    Vec2 xz(at.x, at.z);
    if (InPaddock(xz)) return Linear({0.56f, 0.53f, 0.48f, 1});
    const Vec4 meadow = Linear({0.42f, 0.55f, 0.25f, 1}), dry = Linear({0.6f, 0.6f, 0.34f, 1});
    return glm::mix(meadow, dry, 0.6f * LayeredNoise(xz / 60.0f, 2, 7));
}

/// Parks the bot with its engine running, its foot on the brake and so its back lights on.
void Park(Object& bot) {
    if (auto* drive = bot.Get<WheelColliderCarController>()) {
        drive->motorInput = 0;
        drive->steerInput = 0;
        drive->brakeInput = 1;
    }
}

/// Gives a rammer the player's car as its target at the start and after every car change: the scene is built
/// before the car exists.
class RamThePlayer : public engine::Component {
private:
    void OnCreate() override { Listen(gameplayManager::OnChangeCar, &RamThePlayer::Aim); }
    void OnStart() override {
        if (gameplayManager::HasPlayerCar()) Aim(*gameplayManager::instance->car);
    }
    void Aim(drive::CarController& car) {
        if (CarCrashAI* rammer = Owner().Get<CarCrashAI>()) rammer->Player = &car.Owner();
    }
};

void Brain(Object& bot, AICarController::BotBehaviourType type) {
    bot.Add<AICarController>([type](AICarController& brain) { brain.Initialize(nullptr, type); });
}

// Each bot's brain: one chases the player and backs off after each hit, one rams it with brute force, one gets in
// its way.
void ChaserBrain(Object& bot) { Brain(bot, AICarController::BotBehaviourType::Attack); }
void RammerBrain(Object& bot) {
    bot.Add<CarCrashAI>([&](CarCrashAI& rammer) {
        rammer.carRigidbody = bot.Get<engine::RigidBody>();
        rammer.attackRange = 40;
    });
    bot.Add<RamThePlayer>();
}
void BlockerBrain(Object& bot) { Brain(bot, AICarController::BotBehaviourType::Block); }

struct BotPlace {
    CarType type;
    float ahead;   ///< metres along the road from the player's car
    float across;  ///< metres right of the road's centre
    void (*brain)(Object& bot);
};
// Between the traffic's first rows, which come 10, 25 and 40 m ahead of the player's car: a bot where a row is
// laid would have a traffic car put into it.
constexpr BotPlace kBots[] = {{CarType::Muscle, 17.5f, 0, ChaserBrain},
                              {CarType::PickUp, 32.5f, 4.2f, RammerBrain},
                              {CarType::Police, 0.5f, -4.2f, BlockerBrain}};

std::vector<engine::Ref<engine::Transform>> Bots(const Road& road, const HeightGrid& ground) {
    std::vector<engine::Ref<engine::Transform>> bots;
    for (const BotPlace& place : kBots) {
        const engine::Template* made = engine::Resources::FindTemplate(BotTemplatePath(place.type));
        if (!made) continue;
        Object& bot = engine::Instantiate(*made);
        float along = kPlayerAt + place.ahead;
        Vec3 at = road.SurfaceAt(along, place.across);
        at.y = std::max(at.y, ground.Sample({at.x, at.z})) + kSpawnLift;
        bot.SetPosition(at);
        bot.SetEulerAngles({0, road.HeadingAt(along), 0});
        place.brain(bot);
        bots.emplace_back(&bot);
    }
    return bots;
}

/// All eight, parked in the paddock on level ground, facing the road.
void LineUp(const HeightGrid& ground) {
    const float level = ground.Sample({kPaddockX, kPaddockFrom});
    for (int i = 0; i < kBotCarCount; ++i) {
        const engine::Template* made =
            engine::Resources::FindTemplate(BotTemplatePath(kBotCarTypes[static_cast<size_t>(i)]));
        if (!made) continue;
        Object& bot = engine::Instantiate(*made);
        bot.SetPosition({kPaddockX, level + kSpawnLift, kPaddockFrom + kPaddockPitch * static_cast<float>(i)});
        bot.SetEulerAngles({0, -90, 0});
        Park(bot);
    }
}

/// The paddock's ground levelled to one height.
void LevelPaddock(HeightGrid& ground) {
    const float level = ground.Sample({kPaddockX, kPaddockFrom});
    ground.ForPointsIn(PaddockLow() - Vec2(kCell), PaddockHigh() + Vec2(kCell),
                       [&](int i, int j, Vec2) { ground.At(i, j) = level; });
}

/// Sends the road's traffic off once the scene is up, kept clear of the bots.
class StartTraffic : public engine::Component {
public:
    engine::Ref<TrafficSystem> traffic;
    std::vector<engine::Ref<engine::Transform>> bots;

private:
    void OnStart() override {
        if (TrafficSystem* lanes = traffic.Get()) lanes->Initialize(bots);
    }
};

void BuildBotProving() {
    HeightGrid ground(kMapSize, kCell);
    // Meadow rolling away either side of a level valley floor, where the road runs straight for its traffic.
    ground.Fill([](Vec2 xz) {
        float away = std::clamp((std::fabs(xz.x) - kValleyHalfWidth) / kValleyRise, 0.0f, 1.0f);
        return away * away * (3.5f * LayeredNoise(xz / 140.0f, 3, 5) + 0.0004f * xz.x * xz.x);
    });
    LevelPaddock(ground);
    Road road(Path({{0, kRoadFrom}, {0, kRoadTo}}, 4), {.width = 12, .shoulder = 1.5f, .blend = 20, .grade = 120},
              ground);
    auto grain = GrainPicture(31);
    Terrain(ground, GroundTint, GroundLook(0.3f, 0.08f, grain), {.tiles = 8});
    road.Draw("road", GroundLook(0.18f, 0.22f, grain, 0.5f));
    BuildDrivingRig({.slots = {SlotOn(road, ground, kPlayerAt, kSpawnLift)},
                     .sky = {.zenith = {0.22f, 0.45f, 0.8f, 1},
                             .horizon = {0.78f, 0.84f, 0.88f, 1},
                             .ground = {0.4f, 0.45f, 0.3f, 1},
                             .fogDensity = 0.0012f,
                             .fogHeightFalloff = 0.01f}});
    // After the rig: the bots' marks go onto its minimap.
    std::vector<engine::Ref<engine::Transform>> bots = Bots(road, ground);
    LineUp(ground);
    TrafficSystem& traffic = BuildLaneTraffic(road.SurfaceAt(kPlayerAt, 0), {-kLaneWidth, 0, kLaneWidth});
    engine::NewObject("traffic start").Add<StartTraffic>([&](StartTraffic& start) {
        start.traffic = traffic;
        start.bots = bots;
    });
    engine::NewObject("bot markers").Add<RaceBotCheckpointMarker>([&](RaceBotCheckpointMarker& marker) {
        marker._bots = bots;
    });
}

}  // namespace

void RegisterBotProving() {
    engine::Scenes::Register("bot proving", [](engine::Scene&) { BuildBotProving(); });
}

}  // namespace content
