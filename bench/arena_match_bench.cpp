// A ten-bot arena match with its meteors, crater and barrels, at the 0.002 s step on one core: the player's car stands
// in the middle of the fight while all eight bot models come at it, are wrecked by rocks and blasts and come back. It
// gives the CPU time per simulated second of the whole, how many times faster than real time that is, and, from a
// run in the same process with the match's bots left out, the cost of one bot. The match runs twice from the same
// seed and prints both state hashes (every bot's pose and speed, and the player's nodes), which must be equal to the
// bit. Beside it, the same fight cut short and played from several seeds: one match is one chaotic fight, which any
// change to the simulation turns into another, and the mean over a few seeds is the fairer figure to compare two
// builds by (run under a profiler, `FightFor` is the stretch to count).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/hash.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/arena/match/arena_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/shell/boot/session_data.h"
#include "one_core.h"
#include "playtest/script.h"
#include "process_cpu.h"
#include "start_map.h"
#include "state_hash.h"

namespace {

constexpr int kFps = 60;
constexpr uint64_t kSeed = 6;
constexpr double kCountdownSeconds = 3.5;  ///< the start countdown and a moment more: the bots are let go
constexpr double kMatchSeconds = 20;       ///< simulated seconds of the timed fight
constexpr int kBots = 10;

struct MatchResult {
    double cpuPerSimSecond = 0;  ///< s
    std::string hash;            ///< empty when the arena did not start
    int botsInPlay = 0;          ///< at the end
};

/// The fight itself, kept a function of its own so that a profiler can count it alone.
[[gnu::noinline]] void FightFor(playtest::Runner& runner, double seconds) { runner.Wait(seconds); }

/// One match of `bots` bots (all eight models may come, the endless mode brings the wrecked back) from `seed`.
MatchResult PlayMatch(int bots, uint64_t seed = kSeed, double seconds = kMatchSeconds) {
    MatchResult result;
    playtest::Settings settings;
    settings.seed = seed;
    if (!StartMap("Arena", settings, kFps)) return result;
    // The game context the start made holds the run's choice: set it before the arena's first frame reads it.
    ArenaGameSettings& run = CurrentArenaGameSettings();
    run.BotsCount = bots;
    run.MatchMode = MatchMode::Endless;
    run.SelectedBots = {1, 2, 3, 4, 5, 6, 7, 8};
    playtest::Runner runner(settings);
    runner.Wait(kCountdownSeconds);
    double before = ProcessCpuSeconds();
    FightFor(runner, seconds);
    result.cpuPerSimSecond = (ProcessCpuSeconds() - before) / seconds;
    engine::Fnv1a hash;
    if (const ArenaController* arena = ArenaController::instance.Get())
        for (const engine::Ref<BotManager>& bot : arena->BotManagersPool()) {
            if (!bot) continue;
            result.botsInPlay += bot->Owner().ActiveInHierarchy();
            if (const engine::RigidBody* body = bot->Owner().Get<engine::RigidBody>()) bench::AddBody(hash, *body);
        }
    result.hash = bench::WithCarHash(hash, runner);
    return result;
}

}  // namespace

/// The ten-bot match twice and, beside it in the same run, the arena with one bot: the per-bot cost is the
/// difference spread over the nine others.
static void ArenaMatch(benchmark::State& state) {
    bench::OneCore core;
    MatchResult one, match, again;
    for (auto _ : state) {
        one = PlayMatch(1);
        match = PlayMatch(kBots);
        again = PlayMatch(kBots);
    }
    engine::Loop::Reset();
    for (const MatchResult* run : {&one, &match, &again})
        if (run->hash.empty()) {
            state.SkipWithError("the arena did not start");
            return;
        }
    state.counters["cpuMsPerSimSecond"] = match.cpuPerSimSecond * 1000;
    state.counters["timesRealTime"] = 1 / match.cpuPerSimSecond;
    state.counters["oneBotMs"] = one.cpuPerSimSecond * 1000;
    state.counters["perBotMs"] = (match.cpuPerSimSecond - one.cpuPerSimSecond) * 1000 / (kBots - 1);
    state.counters["botsInPlay"] = match.botsInPlay;
    state.SetLabel("hash " + match.hash + ", again " + again.hash +
                   (match.hash == again.hash ? " (repeats)" : " (DIFFERS)"));
}
BENCHMARK(ArenaMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The ten-bot fight of `state.range(1)` simulated seconds, from `state.range(0)` seeds in turn: the mean CPU time per
/// simulated second over them, and the spread between the cheapest and the dearest.
static void ArenaFights(benchmark::State& state) {
    bench::OneCore core;
    const auto seeds = static_cast<uint64_t>(state.range(0));
    const auto seconds = static_cast<double>(state.range(1));
    double sum = 0, least = INFINITY, most = 0;
    std::string hashes;
    for (auto _ : state)
        for (uint64_t seed = 1; seed <= seeds; ++seed) {
            MatchResult fight = PlayMatch(kBots, seed, seconds);
            if (fight.hash.empty()) {
                state.SkipWithError("the arena did not start");
                return;
            }
            sum += fight.cpuPerSimSecond;
            least = std::min(least, fight.cpuPerSimSecond);
            most = std::max(most, fight.cpuPerSimSecond);
            hashes += (hashes.empty() ? "" : " ") + fight.hash.substr(0, fight.hash.find('/'));
        }
    engine::Loop::Reset();
    state.counters["cpuMsPerSimSecond"] = sum / static_cast<double>(seeds) * 1000;
    state.counters["cheapestMs"] = least * 1000;
    state.counters["dearestMs"] = most * 1000;
    state.SetLabel("hashes " + hashes);
}
BENCHMARK(ArenaFights)->Unit(benchmark::kMillisecond)->Iterations(1)->Args({1, 12})->Args({4, 12});
