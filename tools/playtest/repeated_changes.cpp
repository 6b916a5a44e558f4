#include "playtest/repeated_changes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <map>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "playtest/script.h"

namespace playtest {

namespace {

constexpr int kMostChanges = 10000;   ///< of each kind in one step
constexpr double kSettleSeconds = 1;  ///< after each change, for what it let go of to be gone

constexpr size_t kNamesShown = 8;  ///< of the objects that grew in number, when a change leaves some behind

/// Objects and memory at one moment, and a census of the objects in every loaded scene: their components and
/// themselves, by scene and name.
struct Footprint {
    long objects = 0;
    long rssMb = 0;
    std::map<std::string, long> census;
};

Footprint Measure(Runner& runner) {
    Json cost = runner.Report("footprint")["cost"];
    Footprint footprint{cost["objects"].get<long>(), cost["rssMb"].get<long>(), {}};
    for (engine::Scene* scene : engine::Scenes::Loaded())
        for (engine::Object* root : scene->Roots())
            root->ForEachInTree([&](engine::Object& object) {
                footprint.census[scene->Name() + "/" + object.name] +=
                    1 + static_cast<long>(object.Components().size());
            });
    return footprint;
}

/// The names whose count grew most between two censuses, for a failure to point at.
std::string Grown(const Footprint& before, const Footprint& after) {
    std::vector<std::pair<long, std::string>> grown;
    for (const auto& [name, count] : after.census) {
        auto found = before.census.find(name);
        long growth = count - (found == before.census.end() ? 0 : found->second);
        if (growth > 0) grown.push_back({growth, name});
    }
    std::sort(grown.rbegin(), grown.rend());
    std::string text;
    for (size_t i = 0; i < grown.size() && i < kNamesShown; ++i)
        text += (i ? ", " : "") + grown[i].second + " +" + std::to_string(grown[i].first);
    return text.empty() ? "none of them in a scene" : text;
}

/// Runs the change `step` for each entry of `targets` in turn, `count` times, then once more for the first entry.
/// `baseline` is measured after the first round, at the first entry, and `end` after the last change.
StepResult ChangeRound(Runner& runner, const std::string& step, const Json& targets, int count, Footprint& baseline,
                       Footprint& end, std::vector<double>& wallSeconds) {
    const int size = static_cast<int>(targets.size());
    for (int i = 0; i <= count; ++i) {
        const Json& target = targets[i == count ? 0 : i % size];
        auto start = std::chrono::steady_clock::now();
        if (StepResult failed = runner.RunStep(Json{{step, target}}); !failed.empty())
            return step + " " + target.dump() + ": " + failed;
        wallSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        runner.Wait(kSettleSeconds);
        if (i == size) baseline = Measure(runner);
    }
    end = Measure(runner);
    return {};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

StepResult CheckGrowth(const char* what, const Footprint& baseline, const Footprint& end, const Json& value) {
    const long objectsGrowth = value.value("objectsGrowth", 0L), rssGrowth = value.value("rssGrowthMb", 0L);
    if (end.objects - baseline.objects > objectsGrowth)
        return std::string(what) + " left " + std::to_string(end.objects - baseline.objects) +
               " objects and components more: " + Grown(baseline, end);
    if (end.rssMb - baseline.rssMb > rssGrowth)
        return std::string(what) + " grew the memory by " + std::to_string(end.rssMb - baseline.rssMb) + " MB";
    return {};
}

/// One kind of change, `count` times round `targets`: its figures go into `figures`; fails on a change that failed
/// or on growth beyond what `limits` allow.
StepResult ChangeThrough(Runner& runner, const std::string& what, const std::string& step, const Json& targets,
                         int count, const Json& limits, Json& figures) {
    Footprint baseline, end;
    std::vector<double> wall;
    if (StepResult failed = ChangeRound(runner, step, targets, count, baseline, end, wall); !failed.empty())
        return failed;
    figures = {{"changes", count + 1},
               {"objects", {baseline.objects, end.objects}},
               {"rssMb", {baseline.rssMb, end.rssMb}},
               {"medianChangeSeconds", Median(wall)},
               {"slowestChangeSeconds", *std::max_element(wall.begin(), wall.end())}};
    return CheckGrowth(what.c_str(), baseline, end, limits);
}

StepResult RepeatChanges(Runner& runner, const Json& value) {
    const Json cars = value.value("cars", Json::array()), maps = value.value("maps", Json::array());
    const int carChanges = WholeField(value, "carChanges", 0, 0, kMostChanges),
              mapChanges = WholeField(value, "mapChanges", 0, 0, kMostChanges);
    if ((carChanges > 0 && (cars.empty() || carChanges < static_cast<int>(cars.size()))) ||
        (mapChanges > 0 && (maps.empty() || mapChanges < static_cast<int>(maps.size()))))
        return "repeat_changes wants at least one round of each list it changes through";
    Json figures = {{"label", "repeated changes"}};
    StepResult failed;
    if (carChanges > 0)
        failed = ChangeThrough(runner, "the car changes", "change_car", cars, carChanges, value, figures["cars"]);
    if (failed.empty() && mapChanges > 0) {
        Json targets = Json::array();
        for (const Json& scene : maps) targets.push_back({{"scene", scene}, {"slot", 0}});
        failed = ChangeThrough(runner, "the map changes", "change_map", targets, mapChanges, value, figures["maps"]);
    }
    std::printf("%s\n", figures.dump().c_str());
    std::fflush(stdout);
    return failed;
}

}  // namespace

void AddRepeatedChangeSteps() { Runner::AddStep("repeat_changes", Takes::Object, RepeatChanges); }

}  // namespace playtest
