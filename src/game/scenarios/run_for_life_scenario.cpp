/*
 * Builds an endless-looking corridor ahead of a moving rig and clears it away behind. `OnCreate`
 * measures the corridor from the rig and this object, then `startScenario` sets the rig moving and
 * launches the car. Each physics step checks how far the rig has come, adds a container pair when
 * a full period has passed and now and then calls `SpawnProps` for a row. Both lists grow at the
 * back and are trimmed from the front, so their order is their age. `repair` empties them, rewinds
 * the spawn counters and rebuilds the opening before a new run may start.
 */
#include "game/scenarios/run_for_life_scenario.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/riding_parts.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/movers/smooth_move.h"

namespace {

// Rolls 0 to 2 give an obstacle, 3 the placeholder pair and 4 nothing: chances of 3, 1 and 1 in 5.
constexpr int kRowRolls = 5;  ///< outcomes of an other lane's draw: three obstacles, a placeholder pair, empty
constexpr int kPlaceholderRoll = 3;
constexpr int kEmptyRoll = 4;
constexpr int kPlaceholderProp = 3;  ///< the interaction prop that asks for a placeholder beside it

void DestroyAll(std::vector<engine::Ref<engine::Object>>& objects) {
    for (auto& object : objects)
        if (engine::Object* standing = object.Get()) engine::Destroy(*standing);
    objects.clear();
}

/// Destroys the first `count` of `objects`.
void DropOldest(std::vector<engine::Ref<engine::Object>>& objects, size_t count) {
    // The bounds here and in the erase below let `count` exceed the list's size; the whole list
    // then goes. Entries whose object is already gone are still erased.
    for (size_t k = 0; k < count && k < objects.size(); ++k)
        if (engine::Object* standing = objects[k].Get()) engine::Destroy(*standing);
    objects.erase(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(std::min(count, objects.size())));
}

}  // namespace

void runForLifeScenario::OnCreate() {
    floorY_ = Owner().Position().y;
    if (smoothMove* rig = cam.Get()) {
        middleX_ = rig->Owner().Position().x;
        initZ = latestZ = rig->Owner().Position().z;
    }
    initContainersListPos.clear();
    for (auto& container : initContainersList) {
        engine::Object* standing = container.Get();
        // A missing container still gets an entry, so both lists keep matching indices for the
        // rebuild here and in `repair`.
        initContainersListPos.push_back(standing ? standing->Position() : engine::Vec3(0));
    }
    for (size_t k = 0; k < initContainersList.size(); ++k) {
        if (engine::Object* standing = initContainersList[k].Get()) engine::Destroy(*standing);
        initContainersList[k] = RandomContainer(initContainersListPos[k]);
    }
    BuildFixtures();
}

void runForLifeScenario::BuildFixtures() {
    for (Fixture& fixture : fixtures) {
        if (engine::Object* standing = fixture.standing.Get()) engine::Destroy(*standing);
        // Made in its place, its bodies joining the world only there: a kinematic part moved there after it joined
        // would sweep at once through everything between.
        engine::Object& place = engine::NewObject("fixture");
        place.SetActive(false);
        place.SetPosition(fixture.at);
        engine::Instantiate(fixture.path, &place);
        place.SetActive(true);
        // The holder is kept rather than the template's instance, so the next rebuild removes the
        // fixture through its parent.
        fixture.standing = &place;
    }
}

float runForLifeScenario::LaneX(int lane) const {
    // With the middle line at x = 0 the lanes lie at -6, -2, 2 and 6.
    return middleX_ + kLaneStart + kLanePitch * static_cast<float>(lane);
}

engine::Object* runForLifeScenario::Place(const std::string& path, engine::Vec3 at) {
    engine::Object* made = engine::Instantiate(path);
    if (made) made->SetPosition(at);
    return made;
}

engine::Object* runForLifeScenario::RandomContainer(engine::Vec3 at) {
    // Without templates there is nothing to draw from, and callers must cope with null.
    if (containers.empty()) return nullptr;
    return Place(containers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(containers.size())))], at);
}

bool runForLifeScenario::Running() const {
    smoothMove* rig = cam.Get();
    return rig && rig->move;
}

bool runForLifeScenario::CarAtStart() const {
    if (startRadius <= 0) return true;
    smoothMove* rig = cam.Get();
    gameplayManager* level = gameplayManager::instance.Get();
    engine::RigidBody* car = level ? level->CarBody() : nullptr;
    if (!rig || !car) return false;
    engine::Vec3 offset = car->Owner().Position() - rig->initPos;
    // Height is left out, so a car still dropping onto its slot counts as being at the start.
    return glm::length(engine::Vec2(offset.x, offset.z)) <= startRadius;
}

void runForLifeScenario::OnFrame() {
    // On a shared map the corridor's slot starts the first run; a scene of its own has a start control for that.
    if (firstRunAsked_ || startRadius <= 0 || !gameplayManager::HasPlayerCar()) return;
    // Set before the position test, so the question is asked once, when a player car first exists.
    // A car elsewhere at that moment gets its run through a later repair.
    firstRunAsked_ = true;
    if (CarAtStart() && !Running()) startScenario();
}

void runForLifeScenario::startScenario() {
    if (smoothMove* rig = cam.Get()) rig->move = true;
    if (gameplayManager* level = gameplayManager::instance.Get())
        if (engine::RigidBody* car = level->CarBody()) {
            car->SetVelocity(initVelocity);
            // Done after the car's velocity is set, since the riding parts are to follow the car's
            // new motion.
            CarryRidingParts(*car);
        }
}

void runForLifeScenario::OnPhysicsStep() {
    smoothMove* rig = cam.Get();
    if (!rig || !rig->move) return;
    // The rig's `speed` is metres per step: 20 m/s at a 0.02 s step becomes 0.4.
    if (rigSpeed > 0) rig->speed = rigSpeed * engine::Time::Delta();
    // The rig travels towards -z, so start minus current z is the distance covered.
    if (runLength > 0 && initZ - rig->Owner().Position().z >= runLength) {
        rig->move = false;
        return;
    }
    pos = rig->Owner().Position();
    pos.z -= additionZDist;
    // With the rig starting at z = 0, a lead of 60 and a period of 12, the first step already
    // finds a gap of about 60 and places a pair. The next pair waits until the spawn point has
    // moved more than 12 further.
    if (latestZ - pos.z <= periodSpawnContainers) return;
    // Taken from the actual spawn point, not advanced by one period, so a large jump yields one
    // pair instead of a burst of them.
    latestZ = pos.z;
    for (float side : {-1.0f, 1.0f})
        if (engine::Object* container = RandomContainer({middleX_ + side * kSideX, floorY_ + kFloorLift, pos.z}))
            containersList.emplace_back(container);
    // Pairs bring the list to 12, which is over 11, so the oldest two go and 10 remain.
    if (containersList.size() > kKeptContainers) DropOldest(containersList, 2);
    // The counter starts at 0, so the first pair of a run brings a row. A value of 2 afterwards
    // means the second pair from then brings the next.
    if (--curIterSpawnProps <= 0) SpawnProps();
}

void runForLifeScenario::SpawnProps() {
    // Index 3 is read directly further down, so fewer than four templates means no rows at all.
    if (interactionProps.size() <= kPlaceholderProp) return;
    int lane = engine::Random::Range(0, kLanes);
    float shift = engine::Random::Range(0.0f, randomZSpawnProps);
    int chosen = engine::Random::Range(0, static_cast<int>(interactionProps.size()));
    // One shift is drawn for the whole row, which keeps its props level with each other across the
    // lanes.
    float z = pos.z + shift;
    auto add = [&](engine::Object* made) {
        if (made) props.emplace_back(made);
    };
    auto placeholder = [&](float x) {
        engine::Object& empty = engine::NewObject("emptyProp");
        empty.SetPosition({x, floorY_, z});
        add(&empty);
    };
    add(Place(interactionProps[static_cast<size_t>(chosen)], {LaneX(lane), floorY_, z}));
    bool placeholderGiven = false;
    for (int other = 0; other < kLanes; ++other) {
        if (other == lane) continue;
        float x = LaneX(other);
        // When the main prop is number 3, the first other lane is reserved for an empty object:
        // with the prop in lane 0 that is lane 1, and lanes 2 and 3 still roll.
        if (chosen == kPlaceholderProp && !placeholderGiven) {
            placeholderGiven = true;
            placeholder(x);
            continue;
        }
        int roll = engine::Random::Range(0, kRowRolls);
        if (roll == kEmptyRoll) continue;
        if (roll == kPlaceholderRoll) {
            placeholder(x);
            add(Place(interactionProps[kPlaceholderProp], {x, floorY_, z}));
        } else if (!collisionProps.empty()) {
            add(Place(
                collisionProps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(collisionProps.size())))],
                {x, floorY_, z}));
        }
    }
    // The upper bound is exclusive, so the defaults 2 and 4 give 2 or 3.
    curIterSpawnProps = engine::Random::Range(minIterSpawnProps, maxIterSpawnProps);
    // The trim counts objects, not rows: 4 standing plus a new row of 3 makes 7, and dropping the
    // 4 oldest leaves the new row.
    if (props.size() >= kKeptProps) DropOldest(props, 4);
}

void runForLifeScenario::repair() {
    curIterSpawnProps = 0;
    DestroyAll(props);
    for (size_t k = 0; k < initContainersList.size() && k < initContainersListPos.size(); ++k) {
        if (engine::Object* standing = initContainersList[k].Get()) engine::Destroy(*standing);
        initContainersList[k] = RandomContainer(initContainersListPos[k]);
    }
    DestroyAll(containersList);
    // Must go back along with the rig. Left at the old far end, it would keep the gap below one
    // period and no containers would appear until the rig caught up.
    latestZ = initZ;
    if (smoothMove* rig = cam.Get()) rig->repair();
    for (auto& gate : gates)
        if (engine::Object* standing = gate.Get()) standing->SetActive(true);
    BuildFixtures();
    // The corridor is restored in either case; only the launch and the hood depend on where the
    // car stands.
    if (!CarAtStart()) return;
    startScenario();
    // A hood flying up would blind the driver for the rest of the run.
    if (CollisionManager* manager = CollisionManager::instance.Get())
        for (auto& joint : manager->DoorJoints())
            if (doorJoint* part = joint.Get()) part->setHingeForceHoodMission();
}
