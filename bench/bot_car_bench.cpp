// Bot cars on their wheel colliders, driving on the proving ground's straight beside the player's standing car at the
// 0.002 s step: CPU time per simulated second per bot car, measured against the same map with no bots, and a state
// hash of every bot's pose and speed at the end, which repeats bit for bit from run to run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/hash.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"
#include "playtest/script.h"
#include "process_cpu.h"
#include "start_map.h"

namespace {

constexpr int kFps = 60;
constexpr double kDriveSeconds = 10;  ///< simulated seconds of each drive
constexpr float kLaneWidth = 3.5f;    ///< m between bots side by side
constexpr float kRowGap = 12;         ///< m between rows of bots
constexpr int kLanes = 5;

/// Bots in rows of five ahead of the player's car on the straight, each weaving gently at its own pace.
std::vector<WheelColliderCarController*> PlaceBots(int count) {
    std::vector<WheelColliderCarController*> bots;
    drive::CarController* player = gameplayManager::instance ? gameplayManager::instance->car.Get() : nullptr;
    if (!player) return bots;
    const engine::Transform& start = player->Owner();
    for (int i = 0; i < count; ++i) {
        float across = (static_cast<float>(i % kLanes) - (kLanes - 1) / 2.0f) * kLaneWidth;
        float ahead = 15 + kRowGap * static_cast<float>(i / kLanes);
        engine::Object& root = engine::NewObject("bot " + std::to_string(i));
        root.SetPose(start.Position() + start.Right() * across + start.Forward() * ahead + engine::Vec3(0, 0.3f, 0),
                     start.Rotation());
        bots.push_back(&AssembleBotCar(root));
    }
    return bots;
}

void Drive(std::vector<WheelColliderCarController*>& bots) {
    double now = engine::Time::Now();
    for (size_t i = 0; i < bots.size(); ++i) {
        bots[i]->motorInput = 0.6f;
        bots[i]->steerInput = 0.15f * static_cast<float>(std::sin(now * 0.8 + static_cast<double>(i)));
    }
}

std::string BotsHash(const std::vector<WheelColliderCarController*>& bots) {
    engine::Fnv1a hash;
    for (WheelColliderCarController* bot : bots) {
        engine::RigidBody* body = bot->Rigidbody();
        engine::Vec3 at = bot->Owner().Position(), speed = body ? body->Velocity() : engine::Vec3(0);
        for (float v : {at.x, at.y, at.z, speed.x, speed.y, speed.z}) hash.AddBits(v);
    }
    return std::to_string(hash.value);
}

}  // namespace

/// `range(0)` bot cars for 10 simulated seconds; 0 gives the map's own cost, which the others' per-bot figure
/// leaves out.
static void BotCarsOnProvingGround(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    static double mapCpuPerSecond = 0;
    double cpu = 0;
    std::string hash;
    float distance = 0;
    for (auto _ : state) {
        playtest::Settings settings;
        if (!StartMap("one gridmap", settings, kFps)) {
            state.SkipWithError("the map did not start");
            return;
        }
        playtest::Runner runner(settings);
        runner.Wait(1);
        std::vector<WheelColliderCarController*> bots = PlaceBots(count);
        std::vector<engine::Vec3> starts;
        for (WheelColliderCarController* bot : bots) starts.push_back(bot->Owner().Position());
        double before = ProcessCpuSeconds();
        int frames = static_cast<int>(kDriveSeconds * kFps);
        for (int frame = 0; frame < frames; ++frame) {
            Drive(bots);
            runner.Wait(1.0 / kFps);
        }
        cpu += ProcessCpuSeconds() - before;
        hash = BotsHash(bots);
        for (size_t i = 0; i < bots.size(); ++i)
            distance += glm::length(bots[i]->Owner().Position() - starts[i]) / static_cast<float>(bots.size());
    }
    double perSecond = cpu / kDriveSeconds / static_cast<double>(state.iterations());
    if (count == 0) mapCpuPerSecond = perSecond;
    state.counters["cpuMsPerSimSecond"] = perSecond * 1000;
    if (count > 0) {
        state.counters["cpuMsPerSimSecondPerBot"] = (perSecond - mapCpuPerSecond) * 1000 / count;
        state.counters["metresDriven"] = distance / static_cast<float>(state.iterations());
    }
    state.SetLabel("bots hash " + hash);
    engine::Loop::Reset();
}
BENCHMARK(BotCarsOnProvingGround)->Arg(0)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);
