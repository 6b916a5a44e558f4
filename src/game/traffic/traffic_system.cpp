/*
 * Recycles the pool's cars around the player: each frame switches off those outside the window,
 * then fills rows ahead and behind with cars that are off. The spawning passes walk the pool in
 * build order and share the row helpers, which deal cars out to lanes in turn. Distances along the
 * road are compared on world Z alone. The passes return early without lanes, which the helpers
 * rely on, and nothing spawns or is switched off here while there is no player's car.
 */
#include "game/traffic/traffic_system.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_pool.h"
#include "packages/drive/car_controller.h"

void TrafficSystem::Initialize(std::vector<engine::Ref<engine::Transform>> entities) {
    _entities = std::move(entities);
    // The saved settings come first because the lane speed warning and the opening rows read them;
    // the player's car and the built pool must also be there before InitialSpawn.
    ApplySavedSettings();
    // Taken once: turning this object later does not change the way new cars face.
    _trafficRotation = engine::LookRotation(Owner().Forward(), engine::kUp);
    TakePlayerCar();
    if (!_player) engine::Log::Warning("[TrafficSystem] There is no player's car to put traffic around");
    WarnOfShortLaneSpeeds();
    if (TrafficPool* pool = _pool.Get())
        pool->Initialize();
    else
        engine::Log::Warning("[TrafficSystem] " + Owner().name + " has no car pool: the road stays empty");
    InitialSpawn();
}

void TrafficSystem::Reset() {
    TakePlayerCar();
    // InitialSpawn uses only cars that are off, so all must be freed before the opening rows can
    // come out again.
    if (TrafficPool* pool = _pool.Get()) pool->DeactivateAll();
    InitialSpawn();
}

void TrafficSystem::SpawnTraffic() {
    if (!_player) return;
    SpawnForward();
    SpawnBackward();
}

void TrafficSystem::ApplySavedSettings() {
    const PlayerProgress* progress = GameContext::LoadedProgress();
    // Without a save, or without an entry for this scene, the component's own values stand.
    if (!progress) return;
    const auto* own = progress->StraightScenarioSettingsData.ForScene(engine::Scenes::Active().Name());
    if (!own) return;
    _distanceBetweenTraffic = own->DistanceBetweenTraffic;
    _maxCarsInOneLine = own->MaxCarsInOneLine;
    _lanesSpeed = own->LanesSpeed;
    _maxDistanceFromPlayer = own->MaxDistanceFromPlayer;
    _backwardMinDistance = own->BackwardMinDistance;
}

void TrafficSystem::TakePlayerCar() {
    // With no car to take, `_player` keeps what it had.
    if (gameplayManager::HasPlayerCar()) _player = &gameplayManager::instance->car->Owner();
}

void TrafficSystem::WarnOfShortLaneSpeeds() const {
    if (_lanes.empty()) {
        engine::Log::Warning("[TrafficSystem] " + Owner().name + " has no lanes: the road stays empty");
        return;
    }
    if (_lanesSpeed.size() >= _lanes.size()) return;
    engine::Log::Warning(
        fmt::format("[TrafficSystem] {} lane speeds for {} lanes: the lanes without one drive at {} m/s",
                    _lanesSpeed.size(), _lanes.size(), LaneSpeed(_lanes.size() - 1)));
}

float TrafficSystem::LaneSpeed(size_t lane) const {
    if (_lanesSpeed.empty()) return kFallbackLaneSpeed;
    // Speeds of 10 and 12 for three lanes give lanes 0, 1 and 2 the speeds 10, 12 and 12. The
    // check for an empty list must come first, as size() - 1 would wrap around.
    return _lanesSpeed[std::min(lane, _lanesSpeed.size() - 1)];
}

bool TrafficSystem::IsFreePlace(engine::Vec3 place) const {
    // Measured in all three axes. A place at exactly `_distanceToEntities` is free, and entities
    // that no longer exist are passed over.
    for (const engine::Ref<engine::Transform>& entity : _entities)
        if (const engine::Transform* each = entity.Get())
            if (glm::distance(each->Position(), place) < _distanceToEntities) return false;
    return true;
}

TrafficSystem::Row TrafficSystem::DrawRow() const {
    Row row;
    // The two draws keep this order, since swapping them would change the opening traffic that the
    // seed yields.
    row.left = engine::Random::Range(1, _maxCarsInOneLine + 1);
    row.cursor = engine::Random::Range(0, static_cast<int>(_lanes.size()));
    return row;
}

size_t TrafficSystem::NextLane(Row& row) const {
    // Steps before reading, so the first car goes one lane past the drawn cursor: with three
    // lanes, cursor 2 gives lane 0, then 1, then 2. Cars of one row thus share no lane unless the
    // row holds more cars than there are lanes.
    ++row.cursor;
    return static_cast<size_t>(row.cursor) % _lanes.size();
}

std::optional<size_t> TrafficSystem::TakeSlot(Row& row, int& rows, const TrafficCar* car) const {
    // The row turns over before the car is looked at, so even a car in use can open the next one.
    // `rows` may therefore change in this call, and callers work out the car's place after it.
    if (row.left == 0) {
        row = DrawRow();
        ++rows;
    }
    if (!car || car->IsActive()) return std::nullopt;
    --row.left;
    return NextLane(row);
}

engine::Vec3 TrafficSystem::LanePlace(size_t lane, float z) const {
    engine::Vec3 origin = Owner().Position();
    return {origin.x + _lanes[lane], origin.y, z};
}

void TrafficSystem::Place(TrafficCar& car, size_t lane, float z) const {
    // Activate gives the lane's speed and drops a brake left from earlier use; the pose then
    // restarts the distance count at the new place.
    car.Activate(LaneSpeed(lane));
    car.SetPositionAndRotation(LanePlace(lane, z), _trafficRotation);
}

void TrafficSystem::OnFrame() {
    if (!_player) {
        TakePlayerCar();  // the car was changed: go on around the new one from the next frame
        return;
    }
    // Borders first, so cars switched off here can be spawned again in the same frame and do not
    // count as the furthest one.
    CheckBorders();
    SpawnTraffic();
}

void TrafficSystem::InitialSpawn() {
    const engine::Transform* player = _player.Get();
    const TrafficPool* pool = _pool.Get();
    if (!player || !pool || _lanes.empty()) return;
    // Seeded before the first DrawRow, so that each restart draws the same rows. With the player
    // at z 0 and the default distances they stand at 10, 25, 40 and so on.
    engine::Random::Seed(static_cast<uint64_t>(_spawnSeed));
    Row row = DrawRow();
    int rows = 0;
    for (const engine::Ref<TrafficCar>& each : pool->Cars()) {
        if (_maxDistanceFromPlayer - _distanceBetweenTraffic * static_cast<float>(rows) < 0) break;
        std::optional<size_t> lane = TakeSlot(row, rows, each.Get());
        if (lane)
            Place(*each, *lane,
                  player->Position().z + _distanceBetweenTraffic * static_cast<float>(rows) + _spawnOffset);
    }
}

void TrafficSystem::CheckBorders() {
    const float playerZ = _player->Position().z;
    if (const TrafficPool* pool = _pool.Get())
        for (const engine::Ref<TrafficCar>& each : pool->Cars())
            if (TrafficCar* car = each.Get(); car && car->IsActive()) {
                float z = car->Owner().Position().z;
                // Both comparisons are strict: a car standing exactly on a border, where the
                // passes may put one, stays on.
                if (z > playerZ + _maxDistanceFromPlayer || z < playerZ - _backwardMinDistance) car->Deactivate();
            }
}

void TrafficSystem::SpawnForward() {
    const TrafficPool* pool = _pool.Get();
    if (!pool || _lanes.empty()) return;
    const float limit = _player->Position().z + _maxDistanceFromPlayer;
    const TrafficCar* furthest = nullptr;
    bool anyInactive = false;
    for (const engine::Ref<TrafficCar>& each : pool->Cars())
        if (const TrafficCar* car = each.Get()) {
            if (!car->IsActive())
                anyInactive = true;
            else if (!furthest || car->Owner().Position().z > furthest->Owner().Position().z)
                furthest = car;
        }
    if (!furthest && !anyInactive) return;
    // With no car on the road the reference lies one spacing short of the limit, so the first row
    // lands on the limit itself.
    const float reference = furthest ? furthest->Owner().Position().z : limit - _distanceBetweenTraffic;
    if (reference > limit) return;
    Row row = DrawRow();
    int rows = 0;
    for (const engine::Ref<TrafficCar>& each : pool->Cars()) {
        // With the player at z 0 the limit is 100: a furthest car at 80 puts the next row at 95,
        // while one at 90 would need 105, so nothing is spawned.
        if (reference + _distanceBetweenTraffic * static_cast<float>(rows + 1) > limit) return;
        std::optional<size_t> lane = TakeSlot(row, rows, each.Get());
        const float z = reference + _distanceBetweenTraffic * static_cast<float>(rows + 1);
        // A refused place still uses up its slot in the row.
        if (lane && IsFreePlace(LanePlace(*lane, z))) Place(*each, *lane, z);
    }
}

void TrafficSystem::SpawnBackward() {
    const TrafficPool* pool = _pool.Get();
    if (!pool || _lanes.empty()) return;
    const float line = _player->Position().z - _backwardMinDistance;
    // One car in use behind this mark holds back the whole row: with the player at z 0 the row
    // would stand at -30, and a car at -20 blocks it while one at -10 does not.
    for (const engine::Ref<TrafficCar>& each : pool->Cars())
        if (const TrafficCar* car = each.Get();
            car && car->IsActive() && car->Owner().Position().z < line + _distanceBetweenTraffic)
            return;
    Row row = DrawRow();
    for (const engine::Ref<TrafficCar>& each : pool->Cars()) {
        if (row.left == 0) return;
        TrafficCar* car = each.Get();
        if (!car || car->IsActive()) continue;
        size_t lane = NextLane(row);
        // Counted before the place is tested, so a refused lane is not made up for by another and
        // the car stays off.
        --row.left;
        if (IsFreePlace(LanePlace(lane, line))) Place(*car, lane, line);
    }
}
