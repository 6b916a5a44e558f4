/*
 * Lays road segments end to end and retires those no longer needed. `StartSpawn` clears the road,
 * reseeds the draw and lays the first segment; later ones are asked for through `SpawnRoadStatic`.
 * Each lay takes a segment from the pool, measures it to move `nextSpawnPos` on, and then checks
 * which old segments can go. `Initialize` comes first because the obstacle switch is applied to
 * each segment as it is laid.
 */
#include "game/scenarios/endless/endles_road_spawn.h"

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/lane/pattern.h"
#include "packages/drive/car_controller.h"

namespace EndlesRoad {

using engine::Object;

namespace {

// An object already being destroyed counts as gone too, so it is not switched on or off any more.
bool Gone(const engine::Ref<Object>& road) { return !road || road->Destroying(); }

void SwitchOff(const engine::Ref<Object>& road) {
    if (!Gone(road)) road->SetActive(false);
}

}  // namespace

void EndlesRoadSpawn::OnCreate() { Listen(gameplayManager::OnChangeCar, &EndlesRoadSpawn::OnChangeCar); }

void EndlesRoadSpawn::OnStart() {
    if (!botRace) return;
    if (gameplayManager* level = gameplayManager::instance.Get())
        if (drive::CarController* car = level->car.Get()) player = &car->Owner();
}

void EndlesRoadSpawn::OnChangeCar(drive::CarController& car) { player = &car.Owner(); }

void EndlesRoadSpawn::Initialize(bool enabledObstacles, std::vector<engine::Ref<engine::Transform>> botList) {
    _enabledObstacles = enabledObstacles;
    bots = std::move(botList);
}

void EndlesRoadSpawn::StartSpawn() {
    for (const engine::Ref<Object>& road : activeRoads) SwitchOff(road);
    activeRoads.clear();
    if (engine::Transform* start = startPoint.Get()) {
        nextSpawnPos = start->Position();
    } else {
        engine::Log::Warning("[EndlesRoadSpawn] " + Owner().name +
                             " has no start point; the road starts at the spawner");
        nextSpawnPos = Place().Position();
    }
    _startZ = nextSpawnPos.z;
    _laidLength = 0;
    // The fixed seed has to be set before the first draw below, or the first kind would differ
    // from one start to the next.
    engine::Random::Seed(0);
    if (roadTags.empty()) {
        engine::Log::Warning("[EndlesRoadSpawn] " + Owner().name + " has no segment kinds to lay");
        return;
    }
    SpawnRoad(engine::Random::Range(0, static_cast<int>(roadTags.size())));
}

void EndlesRoadSpawn::SpawnRoad() {
    if (roadTags.empty()) {
        engine::Log::Warning("[EndlesRoadSpawn] " + Owner().name + " has no segment kinds to lay");
        return;
    }
    SpawnRoad(engine::Random::Range(0, static_cast<int>(roadTags.size())));
}

void EndlesRoadSpawn::SpawnRoad(int random) {
    // The index is checked here because callers can pass their own; with three tags 0 to 2 are
    // valid, and anything else lays nothing and leaves the road's end where it was.
    if (random < 0 || random >= static_cast<int>(roadTags.size())) {
        engine::Log::Warning("[EndlesRoadSpawn] No segment kind " + std::to_string(random) + " among " +
                             std::to_string(roadTags.size()));
        return;
    }
    ObjectPool* pool = _pool.Get();
    if (!pool) {
        engine::Log::Warning("[EndlesRoadSpawn] " + Owner().name + " has no pool to take segments from");
        return;
    }
    Object* road =
        pool->SpawnFromPool(roadTags[static_cast<size_t>(random)], nextSpawnPos, engine::Quat{1, 0, 0, 0}, nullptr);
    if (!road) return;  // the pool has said why
    // Set on every lay, since a segment from the pool may have been used before with other
    // obstacles.
    if (Pattern* pattern = road->Get<Pattern>()) pattern->SetActiveObstacles(_enabledObstacles);
    activeRoads.emplace_back(road);
    // The new segment is already in the list when the count is checked: with `maxRoadCount` 3, the
    // fourth lay makes four entries and the oldest one goes.
    AdvanceBy(CalculateRoadLength(*road));
    CheckRoadsToDisable();
}

void EndlesRoadSpawn::SpawnRoadStatic() {
    EndlesRoadSpawn* spawner = instance.Get();
    if (!spawner) {
        engine::Log::Warning("[EndlesRoadSpawn] A segment asked for the next one, but the level lays no road");
        return;
    }
    spawner->SpawnRoad();
}

void EndlesRoadSpawn::AdvanceBy(float length) {
    _laidLength += length;
    // Worked out afresh from the double sum each time, so the rounding of one position is not
    // carried into the next. From a start at 5, segments of 40 and 60 m move the road's end to 45
    // and then 105.
    nextSpawnPos.z = static_cast<float>(_startZ + _laidLength);
}

float EndlesRoadSpawn::CalculateRoadLength(const Object& road) {
    const engine::Collider* collider = road.Get<engine::Collider>();
    if (!collider) {
        engine::Log::Warning("[EndlesRoadSpawn] The segment " + road.name + " has no collider: it has no length");
        return 0;
    }
    // A box is measured in its own frame: world bounds far out along the road carry the rounding of two far
    // coordinates, the box's size does not. Segments are laid unturned, so its Z size is the world one.
    if (collider->ShapeKind() == engine::Collider::Kind::Box)
        return static_cast<const engine::BoxCollider*>(collider)->Size().z * std::abs(road.LossyScale().z);
    // Other shapes have no single Z size to read here, so their extent is taken from the world
    // bounds.
    engine::Vec3 low, high;
    collider->WorldBounds(low, high);
    return high.z - low.z;
}

void EndlesRoadSpawn::CheckRoadsToDisable() {
    // In a race this limit only decides when to look for passed segments; more than `maxRoadCount`
    // stay while a car still needs them.
    if (static_cast<int>(activeRoads.size()) <= maxRoadCount) return;
    if (botRace)
        DisablePassedInRace();
    else
        DisableOldestOrdinary();
}

void EndlesRoadSpawn::DisableOldestOrdinary() {
    // Copied before the pop, which destroys the list's own entry.
    engine::Ref<Object> oldest = activeRoads.front();
    activeRoads.pop_front();
    SwitchOff(oldest);
}

float EndlesRoadSpawn::LastCarZ() const {
    // A missing player gives the largest float, so that any bot's position wins the minimum.
    float last = player ? player->Position().z : std::numeric_limits<float>::max();
    for (const engine::Ref<engine::Transform>& bot : bots)
        if (bot) last = std::min(last, bot->Position().z);
    return last;
}

void EndlesRoadSpawn::DisablePassedInRace() {
    // With the last car at 200 the limit is 190: a segment from 110 to 150 goes, while one from
    // 150 to 190 stays because its far end is not below the limit. Segments lie in ascending Z, so
    // the first one to keep ends the search.
    const float behind = LastCarZ() - kRaceKeepBehind;
    while (!activeRoads.empty()) {
        const engine::Ref<Object>& oldest = activeRoads.front();
        if (Gone(oldest)) {
            activeRoads.pop_front();
            continue;
        }
        if (oldest->Position().z + CalculateRoadLength(*oldest) >= behind) break;
        // `oldest` refers to the entry in the list, so the object itself is taken before the pop
        // makes that reference invalid.
        Object& passed = *oldest.Get();
        activeRoads.pop_front();
        passed.SetActive(false);
    }
}

}  // namespace EndlesRoad
