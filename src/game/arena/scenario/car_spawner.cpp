/*
 * Fills an arena level with bots and brings the dead ones back. Initialize builds spawn points
 * from the level's entry, takes over the pyramids' bots, then spawns as many more as the live
 * count lacks. Each bot death starts a delayed routine that reuses the same bot object instead of
 * making a new one. Both spawning and respawning ask GetSpawnPoint for a place.
 */
#include "game/arena/scenario/car_spawner.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "framework/utils/collection_utils.h"
#include "game/arena/scenario/cars_pyramid.h"
#include "game/arena/spawn/spawn_point.h"
#include "game/bots/death/bot_manager.h"
#include "game/scenarios/props/spawn_system_manager.h"

namespace {
constexpr float kRespawnLift = 1;  ///< m above the point a bot comes back at
}  // namespace

// The event is static, so deaths of the pyramids' bots arrive here as well as those of the bots
// spawned below.
void CarSpawner::OnCreate() { Listen(BotManager::OnDeathStatic, &CarSpawner::BotDied); }

void CarSpawner::Initialize(int levelIndex, int liveCarsCount, const std::vector<engine::Ref<CarsPyramid>>& pyramids) {
    _levelIndex = levelIndex;
    _liveCarsCount = liveCarsCount;
    BuildSpawnPoints();
    for (const engine::Ref<CarsPyramid>& each : pyramids)
        if (CarsPyramid* pyramid = each.Get())
            _botManagers.insert(_botManagers.end(), pyramid->Cars().begin(), pyramid->Cars().end());
    const int have = static_cast<int>(_botManagers.size());
    // With a live count of 5 and 3 bots in pyramids, 2 are spawned. When the pyramids already hold
    // enough, none is added and none is taken away.
    if (have < _liveCarsCount) Spawn(_liveCarsCount - have);
}

void CarSpawner::BuildSpawnPoints() {
    spawnParameters = nullptr;
    for (const SpawnParameters& each : _spawnParameters)
        if (each.Level() == _levelIndex) {
            // This points into _spawnParameters, so that vector must not be resized or replaced
            // while the level runs. The first entry for the level wins.
            spawnParameters = &each;
            break;
        }
    if (!spawnParameters) {
        engine::Log::Warning("[CarSpawner] no spawn places for level {}: no bot spawns or comes back", _levelIndex);
        return;
    }
    const auto& places = spawnParameters->allSpawnPoints();
    for (size_t i = 0; i < places.size(); ++i) {
        engine::Object* place = places[i].Get();
        if (!place) continue;
        engine::Object& made = engine::NewObject("SpawnPoint " + std::to_string(i), &Owner());
        // Only the position is taken from the level object; the point itself has no rotation.
        made.SetPose(place->Position(), engine::Quat(1, 0, 0, 0));
        auto& point = made.Add<arena::SpawnPoint>();
        auto& enabler = made.Add<SpawnPointEnabler>();
        point.SetParameters();
        point._ignoreLayer = _spawnPointIgnoreLayer;
        _spawnPointTransforms.emplace_back(place, &point);
        enabler.SetConnectedTransform(place);
        _spawnPoints.emplace_back(&point);
        _spawnPointEnablers.emplace_back(&enabler);
    }
}

bool CarSpawner::GetSpawnPoint(arena::SpawnPoint*& point) const { return GetSpawnPoint(_spawnPoints, point); }

bool CarSpawner::GetSpawnPoint(const std::vector<engine::Ref<arena::SpawnPoint>>& points,
                               arena::SpawnPoint*& point) const {
    // The points are tried in list order, so the earliest usable one is chosen and not a random
    // one. A point without an enabler is judged by its busy state alone.
    for (const engine::Ref<arena::SpawnPoint>& each : points) {
        arena::SpawnPoint* candidate = each.Get();
        if (!candidate || candidate->IsBusy()) continue;
        const auto* enabler = candidate->Owner().Get<SpawnPointEnabler>();
        if (enabler && !enabler->IsConnectedTransformEnabled()) continue;
        point = candidate;
        return true;
    }
    point = nullptr;
    return false;
}

void CarSpawner::Spawn(int count) {
    if (!spawnParameters || spawnParameters->CarPrefabs().empty()) return;
    for (int i = 0; i < count; ++i) {
        const engine::Template* prefab = framework::Utils::GetRandomElement(spawnParameters->CarPrefabs());
        arena::SpawnPoint* point = nullptr;
        // A car that gets no template or no free point is passed over, not queued, so the arena
        // may start with fewer bots than asked for.
        if (!prefab || !GetSpawnPoint(point)) continue;
        engine::Object& made = engine::Instantiate(*prefab, nullptr);
        made.SetPose(point->Place().Position(), point->Place().Rotation());
        if (BotManager* bot = made.Get<BotManager>())
            _botManagers.emplace_back(bot);
        else
            engine::Log::Warning("[CarSpawner] the car {} has no bot hub", prefab->path);
        // The search takes the first point that is not busy, so the mark has to be set before the
        // next pass asks for one.
        point->SetBuisyTemp();
    }
}

void CarSpawner::BotDied(BotManager& bot, engine::Ref<engine::Transform>) {
    // The routine holds a reference, since the bot may be destroyed during the delay.
    StartRoutine(Respawn(engine::Ref<BotManager>(&bot)));
}

engine::Routine CarSpawner::Respawn(engine::Ref<BotManager> bot) {
    co_await engine::Seconds(_respawnDelay);
    arena::SpawnPoint* point = nullptr;
    BotManager* back = bot.Get();
    if (!back) co_return;
    // The point is looked for after the delay, so what matters is which points are free now and
    // not at the time of death. There is no second try for this death.
    if (!GetSpawnPoint(point)) {
        engine::Log::Info("[CarSpawner] no free spawn point: {} stays out", back->Owner().name);
        co_return;
    }
    back->Owner().SetRotation(engine::Quat(1, 0, 0, 0));
    back->SetPosition(point->Place().Position() + engine::kUp * kRespawnLift);
    back->Repair(false);
    // Switched on last, so that the bot comes back already moved, upright and repaired.
    back->Owner().SetActive(true);
}
