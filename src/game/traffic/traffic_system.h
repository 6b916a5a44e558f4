#pragma once

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}
class TrafficCar;
class TrafficPool;

/// One-way lane traffic around the player's car on a straight road along world +Z: rows of cars spawned ahead of
/// the furthest car and, when none is near, one row just behind the player, and cars switched off again once they
/// fall out of the window around the player. Lanes are offsets along world X from this object; every car faces
/// this object's forward.
class TrafficSystem : public engine::Component {
public:
    /// m/s a lane drives at when `_lanesSpeed` gives nothing at all
    static constexpr float kFallbackLaneSpeed = 10;

    engine::Ref<TrafficPool> _pool;
    float _spawnOffset = 10;              ///< m ahead of the player of the first row at the start
    float _distanceBetweenTraffic = 15;   ///< m between rows
    int _maxCarsInOneLine = 2;            ///< most cars in one row
    std::vector<float> _lanes{-3, 0, 3};  ///< m: each lane's X from this object
    float _maxDistanceFromPlayer = 100;   ///< m ahead of the player that cars may be
    float _backwardMinDistance = 30;      ///< m behind the player that cars may be; rows behind are spawned there
    std::vector<float> _lanesSpeed{10, 12, 15};  ///< m/s of each lane, indexed like `_lanes`
    float _distanceToEntities = 5;               ///< m: a place closer than this to a tracked entity is refused
    engine::Ref<engine::Transform> _player;
    engine::Quat _trafficRotation{1, 0, 0, 0};
    std::vector<engine::Ref<engine::Transform>> _entities;  ///< other cars to keep clear of: the bots of a race
    int _spawnSeed = 4516;                                  ///< the opening traffic is the same on every start

    /// Starts the traffic once the player's car exists: this scene's settings from the save, the pool built, the
    /// first rows spawned. `entities` are the cars that traffic must not be spawned on (none on an endless road).
    void Initialize(std::vector<engine::Ref<engine::Transform>> entities = {});
    /// The level's restart: every car off, and the opening rows again around the current player's car.
    void Reset();
    /// One forward and one backward pass, as each frame makes.
    void SpawnTraffic();

    /// m/s of lane `lane`: its entry of `_lanesSpeed`, else the last entry there is.
    float LaneSpeed(size_t lane) const;
    /// Whether a car may be put at `place`: nothing tracked is within `_distanceToEntities` of it.
    bool IsFreePlace(engine::Vec3 place) const;

private:
    void OnFrame() override;

    /// The row being filled: how many cars it still takes, and the lane the last car took.
    struct Row {
        int left = 0;
        int cursor = 0;
    };
    Row DrawRow() const;
    /// Moves the row to its next lane and gives that lane's index.
    size_t NextLane(Row& row) const;
    /// One car of a walk over the pool in rows: a full row opens the next (`rows` counts them); a switched-off car
    /// takes the row's next lane, which it gives, and a car in use takes nothing.
    std::optional<size_t> TakeSlot(Row& row, int& rows, const TrafficCar* car) const;
    void Place(TrafficCar& car, size_t lane, float z) const;
    engine::Vec3 LanePlace(size_t lane, float z) const;

    void ApplySavedSettings();
    void TakePlayerCar();
    void WarnOfShortLaneSpeeds() const;
    void InitialSpawn();
    void CheckBorders();
    void SpawnForward();
    void SpawnBackward();
};
