/*
 * Lays bonuses at a fixed step along Z in randomly picked lanes, in one of two ways. With a
 * finish, Initialize lays the whole set and links each bonus to a mark if the bar is there; on a
 * road without end, OnFrame lays the next as the car nears the last. Both go through LayNext,
 * which moves the shared last position on, so _infinitySpawn must be set before Initialize.
 */
#include "game/scenarios/endless/time_bonus_spawner.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/numbers.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/road_progress.h"
#include "game/scenarios/endless/time_bonus.h"
#include "game/scenarios/endless/views/straight_race_progress_bar.h"
#include "packages/drive/car_controller.h"

int TimeBonusSpawner::BonusCount(float length, float spacing) {
    if (!(spacing > 0)) return 0;
    // Rounding up and taking one off keeps the finish clear: 1000 m at 100 m gives 10 - 1 = 9, and
    // 950 m also gives 9, the last at 900 m. A length of 0 gives -1, which Initialize treats as
    // none.
    return static_cast<int>(std::ceil(length / spacing)) - 1;
}

void TimeBonusSpawner::OnCreate() { Listen(gameplayManager::OnChangeCar, &TimeBonusSpawner::CarChanged); }

void TimeBonusSpawner::CarChanged(drive::CarController& car) { _car = &car.Owner(); }

float TimeBonusSpawner::RandomLane() const {
    if (_lanes.empty()) return 0;
    return _lanes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_lanes.size())))];
}

TimeBonus* TimeBonusSpawner::LayNext() {
    ObjectPool* pool = _pool.Get();
    if (!pool) return nullptr;
    float y = _startPoint ? _startPoint->Position().y : 0;
    // The position moves on even if the pool then yields nothing, so a failed spawn leaves a gap
    // and the later bonuses keep their places.
    _lastSpawnBonusPosition = {RandomLane(), y, _lastSpawnBonusPosition.z + _distanceBtwBonus};
    engine::Object* bonus =
        pool->SpawnFromPool(_bonusPoolTag, _lastSpawnBonusPosition, engine::Quat(1, 0, 0, 0), nullptr);
    return bonus ? bonus->Get<TimeBonus>() : nullptr;
}

void TimeBonusSpawner::Initialize() {
    if (gameplayManager::HasPlayerCar()) _car = &gameplayManager::instance->car->Owner();
    if (_infinitySpawn) return;
    engine::Transform* start = _startPoint.Get();
    engine::Transform* finish = _finishPoint.Get();
    if (!start || !finish || !_pool) {
        engine::Log::Warning("[TimeBonusSpawner] {} lacks its start, finish or pool: no bonuses", Owner().name);
        return;
    }
    int count = BonusCount(glm::length(finish->Position() - start->Position()), _distanceBtwBonus);
    if (count <= 0) return;
    StraightRaceProgressBar* bar = nullptr;
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* panel = hud->StraightRaceProgressBar.Get()) bar = panel->Get<StraightRaceProgressBar>();
    float startZ = start->Position().z, finishZ = finish->Position().z;
    for (int i = 0; i < count; ++i) {
        TimeBonus* bonus = LayNext();
        if (!bonus) continue;
        _timeBonus.emplace_back(bonus);
        float progress = EndlesRoad::RoadProgress(_lastSpawnBonusPosition.z, startZ, finishZ);
        bonus->Initialize(bar ? bar->CreateTimeBonus(progress) : nullptr);
    }
}

void TimeBonusSpawner::OnFrame() {
    // With the last bonus at Z 100, the next is laid at 200 once the car passes 95, at most one a
    // frame.
    if (!_infinitySpawn || !_car) return;
    // Measured along the road: a car that passes the last bonus a lane or two away still gets the next.
    if (_car->Position().z > _lastSpawnBonusPosition.z - kNextBonusWithin) LayNext();
}

// The bonuses stay in the lanes drawn for them; nothing is laid anew.
void TimeBonusSpawner::Reload() {
    for (engine::Ref<TimeBonus>& bonus : _timeBonus)
        if (TimeBonus* each = bonus.Get()) each->Reload();
}
