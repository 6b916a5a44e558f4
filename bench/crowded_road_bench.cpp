// The player's soft-body car at full throttle down the proving ground's straight among ten bot cars and twenty-four
// lane-traffic cars, at the 0.002 s step, on one core. It gives the CPU time per simulated second of the whole, and,
// from runs in the same process, the player's car alone and the cost of one bot and one traffic car beside it. The
// crowded drive runs twice and prints both state hashes (every car's pose and speed, and the player's nodes), which
// must be equal to the bit.

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/bots/bot_car.h"
#include "content/bots/bot_car_kinds.h"
#include "content/traffic/traffic_cars.h"
#include "engine/core/time.h"
#include "engine/math/hash.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/bots/car/coarse_wheel_rate.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/car_type.h"
#include "game/level/gameplay_manager.h"
#include "game/traffic/traffic_car.h"
#include "one_core.h"
#include "packages/drive/car_controller.h"
#include "playtest/script.h"
#include "process_cpu.h"
#include "start_map.h"
#include "state_hash.h"

namespace {

constexpr int kFps = 60;
constexpr double kDriveSeconds = 10;  ///< simulated seconds of each drive
constexpr double kBriefSeconds = 2;   ///< simulated seconds of the brief drive, for instruction counts
constexpr int kBots = 10;
constexpr int kTraffic = 24;
constexpr float kBotLaneX = 4;                        ///< m either side of the player's lane
constexpr float kBotFirst = 15;                       ///< m ahead of the player: the first pair of bots
constexpr float kBotGap = 12;                         ///< m between pairs of bots
constexpr float kBotMotor = 0.6f;                     ///< the bots' motor input
constexpr float kSteerPerMetre = 0.08f;               ///< the bots' steer input per metre off their lane
constexpr float kSteerPerHeading = 1.5f;              ///< the bots' steer input per unit of sideways heading
constexpr float kSteerMost = 0.3f;                    ///< the bots' largest steer input
constexpr float kTrafficLanes[] = {-12, -8, 8, 12};   ///< m across the straight from the player's lane
constexpr float kTrafficSpeeds[] = {12, 10, 15, 12};  ///< m/s, lane by lane
constexpr float kTrafficFirst = -20;                  ///< m ahead of the player: the last row, behind it
constexpr float kTrafficGap = 15;                     ///< m between rows
constexpr float kDropIn = 0.3f;                       ///< m above its place a bot is put down from

/// Bot car `index` of the crowd on `root`, ready to drive: the eight bot cars in turn, each whole (dents, hinges,
/// health, views), driven here by the crowd's lane keeping rather than a mind.
WheelColliderCarController& MakeBotCar(engine::Object& root, int index) {
    content::BuildBotCar(content::kBotCarTypes[static_cast<size_t>(index) % content::kBotCarTypes.size()], root);
    return *root.Get<WheelColliderCarController>();
}

/// Traffic car `index` at `at`, turned `turn`, driving along its heading at `speed` m/s: the lane traffic's own car.
engine::RigidBody& MakeTrafficCar(int index, engine::Vec3 at, engine::Quat turn, float speed) {
    engine::Object& root = content::BuildTrafficCar(index);
    TrafficCar& car = *root.Get<TrafficCar>();
    car.Activate(speed);
    car.SetPositionAndRotation(at, turn);
    return *root.Get<engine::RigidBody>();
}

struct Crowd {
    std::vector<WheelColliderCarController*> bots;
    std::vector<engine::RigidBody*> traffic;
    engine::Vec3 start{0}, across{1, 0, 0}, ahead{0, 0, 1};
    std::vector<float> botLanes;
};

/// Bots in pairs either side of the player's lane, traffic in rows across four lanes further out.
Crowd PlaceCrowd(int bots, int traffic) {
    Crowd crowd;
    drive::CarController* player = gameplayManager::instance ? gameplayManager::instance->car.Get() : nullptr;
    if (!player) return crowd;
    const engine::Transform& from = player->Owner();
    engine::Vec3 ground = from.Position();
    ground.y = 0;
    crowd.start = ground;
    crowd.across = from.Right();
    crowd.ahead = from.Forward();
    for (int i = 0; i < bots; ++i) {
        float lane = (i % 2 == 0 ? -1.0f : 1.0f) * kBotLaneX;
        float forward = kBotFirst + kBotGap * static_cast<float>(i / 2);
        engine::Object& root = engine::NewObject("bot " + std::to_string(i));
        root.SetPose(ground + crowd.across * lane + crowd.ahead * forward + engine::Vec3(0, kDropIn, 0),
                     from.Rotation());
        crowd.bots.push_back(&MakeBotCar(root, i));
        crowd.botLanes.push_back(lane);
    }
    constexpr int lanes = static_cast<int>(std::size(kTrafficLanes));
    for (int i = 0; i < traffic; ++i) {
        int lane = i % lanes;
        float forward = kTrafficFirst + kTrafficGap * static_cast<float>(i / lanes);
        crowd.traffic.push_back(&MakeTrafficCar(i, ground + crowd.across * kTrafficLanes[lane] + crowd.ahead * forward,
                                                from.Rotation(), kTrafficSpeeds[lane]));
    }
    return crowd;
}

/// Each bot holds its lane: it steers back towards the lane's line and against its sideways heading.
void DriveBots(const Crowd& crowd) {
    for (size_t i = 0; i < crowd.bots.size(); ++i) {
        WheelColliderCarController& bot = *crowd.bots[i];
        float off = glm::dot(bot.Owner().Position() - crowd.start, crowd.across) - crowd.botLanes[i];
        float heading = glm::dot(bot.Owner().Forward(), crowd.across);
        bot.motorInput = kBotMotor;
        bot.steerInput = std::clamp(-kSteerPerMetre * off - kSteerPerHeading * heading, -kSteerMost, kSteerMost);
    }
}

struct DriveResult {
    double cpuPerSimSecond = 0;  ///< s
    std::string hash;
    float worstBotDrift = 0;  ///< m, the furthest a bot ended from its lane
    double coarseShare = 0;   ///< of the bots' and traffic cars' frames, those with their wheels at the coarse rate
};

/// How many of the cars work their wheels at the coarse rate now.
int CoarseCars(const Crowd& crowd) {
    int coarse = 0;
    auto count = [&](const engine::Object& car) {
        if (const CoarseWheelRate* rate = car.Get<CoarseWheelRate>()) coarse += rate->IsCoarse();
    };
    for (const WheelColliderCarController* bot : crowd.bots) count(bot->Owner());
    for (const engine::RigidBody* body : crowd.traffic) count(body->Owner());
    return coarse;
}

/// One drive of `bots` bots and `traffic` traffic cars beside the player's car; the hash is empty when the map did
/// not start.
DriveResult DriveCrowd(int bots, int traffic, double seconds = kDriveSeconds) {
    DriveResult result;
    playtest::Settings settings;
    if (!StartMap("one gridmap", settings, kFps)) return result;
    playtest::Runner runner(settings);
    runner.Wait(1);
    Crowd crowd = PlaceCrowd(bots, traffic);
    runner.RunStep(playtest::Json::parse(R"({"down": "W"})"));
    double before = ProcessCpuSeconds();
    int frames = static_cast<int>(seconds * kFps);
    long coarseFrames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        DriveBots(crowd);
        runner.Wait(1.0 / kFps);
        coarseFrames += CoarseCars(crowd);
    }
    result.cpuPerSimSecond = (ProcessCpuSeconds() - before) / seconds;
    if (size_t cars = crowd.bots.size() + crowd.traffic.size())
        result.coarseShare = static_cast<double>(coarseFrames) / (static_cast<double>(frames) * cars);
    engine::Fnv1a hash;
    for (WheelColliderCarController* bot : crowd.bots)
        if (engine::RigidBody* body = bot->Rigidbody()) bench::AddBody(hash, *body);
    for (engine::RigidBody* body : crowd.traffic) bench::AddBody(hash, *body);
    for (size_t i = 0; i < crowd.bots.size(); ++i) {
        float off = glm::dot(crowd.bots[i]->Owner().Position() - crowd.start, crowd.across) - crowd.botLanes[i];
        result.worstBotDrift = std::max(result.worstBotDrift, std::fabs(off));
    }
    result.hash = bench::WithCarHash(hash, runner);
    return result;
}

}  // namespace

/// The crowded straight, and beside it in the same run the player's car alone, with the bots only and with the
/// traffic only: per-car costs are the differences from the car alone.
static void CrowdedRoad(benchmark::State& state) {
    bench::OneCore core;
    DriveResult alone, withBots, withTraffic, crowded, again;
    for (auto _ : state) {
        alone = DriveCrowd(0, 0);
        withBots = DriveCrowd(kBots, 0);
        withTraffic = DriveCrowd(0, kTraffic);
        crowded = DriveCrowd(kBots, kTraffic);
        again = DriveCrowd(kBots, kTraffic);
    }
    engine::Loop::Reset();
    for (const DriveResult* run : {&alone, &withBots, &withTraffic, &crowded, &again})
        if (run->hash.empty()) {
            state.SkipWithError("the proving ground did not start");
            return;
        }
    state.counters["cpuMsPerSimSecond"] = crowded.cpuPerSimSecond * 1000;
    state.counters["timesRealTime"] = 1 / crowded.cpuPerSimSecond;
    state.counters["playerAloneMs"] = alone.cpuPerSimSecond * 1000;
    state.counters["perBotMs"] = (withBots.cpuPerSimSecond - alone.cpuPerSimSecond) * 1000 / kBots;
    state.counters["perTrafficCarMs"] = (withTraffic.cpuPerSimSecond - alone.cpuPerSimSecond) * 1000 / kTraffic;
    state.counters["botDriftM"] = crowded.worstBotDrift;
    state.counters["coarseBots"] = withBots.coarseShare;
    state.counters["coarseTraffic"] = withTraffic.coarseShare;
    state.counters["coarseCrowd"] = crowded.coarseShare;
    state.SetLabel("hash " + crowded.hash + ", again " + again.hash +
                   (crowded.hash == again.hash ? " (repeats)" : " (DIFFERS)"));
}
BENCHMARK(CrowdedRoad)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The crowded straight once and briefly: short enough to count its instructions under a profiler.
static void CrowdedRoadBrief(benchmark::State& state) {
    bench::OneCore core;
    DriveResult crowded;
    for (auto _ : state) crowded = DriveCrowd(kBots, kTraffic, kBriefSeconds);
    engine::Loop::Reset();
    if (crowded.hash.empty()) {
        state.SkipWithError("the proving ground did not start");
        return;
    }
    state.counters["cpuMsPerSimSecond"] = crowded.cpuPerSimSecond * 1000;
    state.SetLabel("hash " + crowded.hash);
}
BENCHMARK(CrowdedRoadBrief)->Unit(benchmark::kMillisecond)->Iterations(1);
