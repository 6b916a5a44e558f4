#include "playtest/traffic_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/units.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/gameplay_manager.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_pool.h"
#include "game/traffic/traffic_system.h"
#include "packages/drive/car_controller.h"
#include "playtest/script.h"

namespace playtest {

namespace {

TrafficSystem* SceneTraffic() {
    for (engine::Object* root : engine::Scenes::Active().Roots())
        if (TrafficSystem* found = root->GetInChildren<TrafficSystem>(true)) return found;
    return nullptr;
}

/// "traffic": {"active", "ahead", "behind" (cars on the road in front of and behind the player's car), "nearest"
/// (m from the player's car to the closest one), "standing" (cars at a standstill), "cars" ([x, z, km/h] of each car
/// on the road, nearest the road's start first)}.
void TrafficReport(Json& report) {
    TrafficSystem* traffic = SceneTraffic();
    TrafficPool* pool = traffic ? traffic->_pool.Get() : nullptr;
    if (!pool) return;
    const engine::Transform* player =
        gameplayManager::HasPlayerCar() ? &gameplayManager::instance->car->Owner() : nullptr;
    int active = 0, ahead = 0, behind = 0, standing = 0;
    float nearest = std::numeric_limits<float>::infinity();
    std::vector<std::array<float, 3>> cars;
    for (const auto& each : pool->Cars()) {
        const TrafficCar* car = each.Get();
        if (!car || !car->IsActive()) continue;
        ++active;
        cars.push_back(
            {car->Owner().Position().x, car->Owner().Position().z, car->_speed * engine::kKmhPerMetrePerSecond});
        if (car->_speed == 0) ++standing;
        if (!player) continue;
        engine::Vec3 at = car->Owner().Position();
        (at.z > player->Position().z ? ahead : behind) += 1;
        nearest = std::min(nearest, glm::distance(at, player->Position()));
    }
    Json& fields = report["traffic"];
    fields["active"] = active;
    fields["ahead"] = ahead;
    fields["behind"] = behind;
    fields["standing"] = standing;
    if (std::isfinite(nearest)) fields["nearest"] = nearest;
    std::sort(cars.begin(), cars.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    Json& list = fields["cars"] = Json::array();
    for (const auto& [x, z, kmh] : cars) list.push_back({x, z, kmh});
}

/// {"traffic": false} clears the road of traffic and stops it; {"traffic": true} starts the opening rows again.
StepResult SwitchTraffic(Runner& runner, const Json& value) {
    TrafficSystem* traffic = SceneTraffic();
    if (!traffic) return "this scene has no traffic";
    // The level starts its traffic as its objects start, before the first frame: let that happen first.
    if (TrafficPool* pool = traffic->_pool.Get(); pool && pool->Cars().empty())
        runner.Wait(1.0 / runner.settings().fps);
    if (value.get<bool>()) {
        traffic->SetEnabled(true);
        traffic->Reset();
    } else {
        traffic->SetEnabled(false);
        if (TrafficPool* pool = traffic->_pool.Get()) pool->DeactivateAll();
    }
    return {};
}

}  // namespace

void AddTrafficFields() {
    Runner::AddStep("traffic", Takes::Flag, SwitchTraffic);
    Runner::AddField(TrafficReport);
}

}  // namespace playtest
