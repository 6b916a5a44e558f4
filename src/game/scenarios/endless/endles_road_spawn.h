#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace drive {
class CarController;
}
namespace engine {
class Object;
class Transform;
}  // namespace engine
class ObjectPool;

namespace EndlesRoad {

/// Lays the road of an endless or race level while it is driven: segments taken from the pool end to end along
/// world +Z, switched off again once they lie behind. Positions along the road stay exact however far it runs:
/// the laid length is summed in double precision from the start point and each segment is placed at the nearest
/// float to that sum, so whole-metre segments land on whole metres at 20 km as at the start.
class EndlesRoadSpawn : public engine::Single<EndlesRoadSpawn> {
public:
    /// metres behind the last car a race keeps a passed segment
    static constexpr float kRaceKeepBehind = 10;

    engine::Ref<ObjectPool> _pool;                        ///< holds the segments, by tag
    std::vector<std::string> roadTags;                    ///< pool tags of the segment kinds to draw from
    engine::Ref<engine::Transform> startPoint;            ///< where the first segment is laid
    int maxRoadCount = 3;                                 ///< segments kept alive in ordinary mode
    bool botRace = false;                                 ///< segments stay until every car has passed them
    std::vector<engine::Ref<engine::Transform>> bots;     ///< the race bots
    engine::Ref<engine::Transform> player;                ///< the player's car, read in race mode
    std::deque<engine::Ref<engine::Object>> activeRoads;  ///< laid segments, oldest first
    engine::Vec3 nextSpawnPos{0};                         ///< where the next segment's near end goes

    /// Stores the obstacle switch and the race bots (an empty list for none); call before `StartSpawn`.
    void Initialize(bool enabledObstacles, std::vector<engine::Ref<engine::Transform>> botList);
    /// Removes every segment and lays the first one at `startPoint`, with the same sequence of kinds every time.
    void StartSpawn();
    /// Lays a segment of a random kind at the road's end.
    void SpawnRoad();
    /// Lays a segment of kind `random` (an index into `roadTags`) at the road's end.
    void SpawnRoad(int random);
    /// `SpawnRoad()` on the running level's spawner; logs and does nothing when there is none.
    static void SpawnRoadStatic();
    /// Metres the segment spans along Z: the Z size of its root's first collider, 0 without one.
    static float CalculateRoadLength(const engine::Object& road);
    /// Switches off the segments the road no longer needs (see the class comment of each mode).
    void CheckRoadsToDisable();

    bool ObstaclesEnabled() const { return _enabledObstacles; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnChangeCar(drive::CarController& car);

    void AdvanceBy(float length);
    void DisableOldestOrdinary();
    void DisablePassedInRace();
    float LastCarZ() const;

    bool _enabledObstacles = false;
    double _startZ = 0;      ///< metres: the start point's Z at the last start
    double _laidLength = 0;  ///< metres laid since the last start, summed exactly
};

}  // namespace EndlesRoad
