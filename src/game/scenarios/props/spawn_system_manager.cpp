/*
 * Places random props on markers, with one routine for each spawn system, started in list order. A
 * routine collects its free markers, draws one for each prop and may wait between props. The
 * systems share a set of used markers, through which a later one can avoid places already taken.
 * Placed props are recorded in their system, and ClearAll relies on that record to remove them.
 */
#include "game/scenarios/props/spawn_system_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace {

constexpr int kExtraDraws = 20;  ///< further tries for a marker that obeys the camera rule

// fmod keeps the sign of its input, hence the correction: -90 becomes 270, and 450 becomes 90.
float Wrapped(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

bool Obeys(SpawnSystemManager::VisibilityFilter filter, const engine::Object& marker) {
    if (filter == SpawnSystemManager::VisibilityFilter::Any) return true;
    // Without a main camera every point counts as seen, so OnlyInView accepts any marker and
    // OnlyOutOfView none.
    bool seen = SpawnSystemManager::InView(marker.Position());
    return filter == SpawnSystemManager::VisibilityFilter::OnlyInView ? seen : !seen;
}

}  // namespace

void SpawnSystemManager::OnStart() { GenerateAllSystems(); }

void SpawnSystemManager::OnDisable() { ClearAll(); }

void SpawnSystemManager::GenerateAllSystems() {
    ClearAll();
    // Emptied before the routines start, or markers used by the previous generation would still be
    // excluded.
    globallyUsedPositions.clear();
    for (size_t i = 0; i < spawnSystems.size(); ++i) activeCoroutines.push_back(StartRoutine(Run(i)));
}

void SpawnSystemManager::ClearAll() {
    // Routines stop first, so that none wakes from a wait later and places props after the
    // clean-up.
    for (engine::RoutineHandle& routine : activeCoroutines) StopRoutine(routine);
    activeCoroutines.clear();
    for (SpawnSystem& system : spawnSystems) {
        for (engine::Ref<engine::Object>& placed : system.spawnedInstances)
            if (engine::Object* prop = placed.Get()) engine::Destroy(*prop);
        system.spawnedInstances.clear();
        for (engine::Ref<engine::Object>& marker : system.positions)
            if (engine::Object* shown = marker.Get()) shown->SetActive(true);
    }
}

void SpawnSystemManager::ClampCounts() {
    for (SpawnSystem& system : spawnSystems) {
        // A system without markers keeps its count, as Run ends at once for it. With 4 markers, a
        // count of 9 becomes 4 under the clamp and stays 9 without it; -2 becomes 0 either way.
        if (system.positions.empty()) continue;
        int markers = static_cast<int>(system.positions.size());
        system.spawnCount =
            system.clampToPositionCount ? std::clamp(system.spawnCount, 0, markers) : std::max(system.spawnCount, 0);
    }
}

engine::Routine SpawnSystemManager::Run(size_t index) {
    // This reference is held across the waits below, so `spawnSystems` must not be resized or
    // reordered while a routine is running.
    SpawnSystem& system = spawnSystems[index];
    if (system.positions.empty() || system.prefabsToSpawn.empty()) co_return;
    // Built once, before the first wait, so the exclusion of used markers is checked at that
    // moment. The markers listed must outlive the routine.
    std::vector<engine::Object*> free;
    for (engine::Ref<engine::Object>& marker : system.positions) {
        engine::Object* place = marker.Get();
        if (!place) continue;
        if (system.excludePreviousUsedPositions && globallyUsedPositions.count(place)) continue;
        free.push_back(place);
    }
    int target = system.spawnCount;
    // The clamp counts what is left after exclusion: 6 markers with 2 taken turn a count of 5 into
    // 4.
    if (system.clampToPositionCount) target = std::min(target, static_cast<int>(free.size()));
    int batch = 0;
    for (int i = 0; i < target; ++i) {
        if (!free.empty()) {
            int pick = engine::Random::Range(0, static_cast<int>(free.size()));
            // The camera rule is a preference here: if the first pick and all further draws break
            // it, the first pick is used, and a sole free marker is taken as it is. Drawing the
            // same marker again uses up a try.
            if (!Obeys(system.visibilityFilter, *free[static_cast<size_t>(pick)]) && free.size() > 1) {
                for (int draw = 0; draw < kExtraDraws; ++draw) {
                    int other = engine::Random::Range(0, static_cast<int>(free.size()));
                    if (other == pick) continue;
                    if (Obeys(system.visibilityFilter, *free[static_cast<size_t>(other)])) {
                        pick = other;
                        break;
                    }
                }
            }
            engine::Object& marker = *free[static_cast<size_t>(pick)];
            Place(system, marker);
            // Recorded even when this system ignores used markers, since a later one may exclude
            // them.
            globallyUsedPositions.insert(&marker);
            free.erase(free.begin() + pick);
        } else {
            // Past the free markers (only without the clamp): any marker, taken or not.
            int pick = engine::Random::Range(0, static_cast<int>(system.positions.size()));
            if (engine::Object* marker = system.positions[static_cast<size_t>(pick)].Get()) Place(system, *marker);
        }
        ++batch;
        if (system.spawnAllAtOnce) continue;
        // The long pause replaces the short delay. With a pause after 3 props, a delay of 0.5 and
        // a pause of 2, the waits run 0.5, 0.5, 2 and then start over.
        if (system.pauseAfterCount > 0 && batch >= system.pauseAfterCount) {
            batch = 0;
            co_await engine::Seconds(system.pauseDuration);
        } else if (i < target - 1) {
            co_await engine::Seconds(system.spawnDelay);
        }
    }
}

void SpawnSystemManager::Place(SpawnSystem& system, engine::Object& marker) {
    const engine::Template* prop = system.prefabsToSpawn[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(system.prefabsToSpawn.size())))];
    // An empty entry in the prop list places nothing and leaves the marker shown, though Run still
    // counts the turn.
    if (!prop) return;
    engine::Vec3 at = marker.Position() + engine::Vec3(0, system.yOffset, 0);
    engine::Quat turn = system.randomRotation ? RandomRotation(system, marker.Rotation()) : marker.Rotation();
    engine::Object& placed = engine::Instantiate(*prop, &Owner());
    placed.SetPosition(at);
    placed.SetRotation(turn);
    system.spawnedInstances.emplace_back(&placed);
    if (system.replaceOriginal) marker.SetActive(false);
}

bool SpawnSystemManager::InView(engine::Vec3 point) {
    engine::Camera* camera = engine::Camera::Main();
    return !camera || camera->Sees(point);
}

// With a step of 90, 45 gives 0 and 135 gives 180. The step must not be zero; RandomRotation snaps
// above 0.01 and skips the rest.
float SpawnSystemManager::Snap(float degrees, float step) { return std::nearbyint(degrees / step) * step; }

engine::Quat SpawnSystemManager::RandomRotation(const SpawnSystem& system, engine::Quat marker) {
    // Three angles are drawn even if one axis is used, so the number of random draws doesn't
    // depend on the axis setting.
    engine::Vec3 angles{engine::Random::Range(system.minRotation.x, system.maxRotation.x),
                        engine::Random::Range(system.minRotation.y, system.maxRotation.y),
                        engine::Random::Range(system.minRotation.z, system.maxRotation.z)};
    if (system.rotationStep > 0.01f)
        angles = {Snap(angles.x, system.rotationStep), Snap(angles.y, system.rotationStep),
                  Snap(angles.z, system.rotationStep)};
    // The random angle is added to the marker's own turn: a marker at -90 wraps to 270, and 45
    // more makes 315.
    engine::Vec3 euler = engine::ToEuler(marker);
    euler = {Wrapped(euler.x), Wrapped(euler.y), Wrapped(euler.z)};
    switch (system.rotationAxis) {
        case RotationAxis::X:
            euler.x += angles.x;
            break;
        case RotationAxis::Y:
            euler.y += angles.y;
            break;
        case RotationAxis::Z:
            euler.z += angles.z;
            break;
        case RotationAxis::All:
            euler += angles;
            break;
    }
    return engine::FromEuler(euler);
}

bool SpawnPointEnabler::IsConnectedTransformEnabled() const {
    const engine::Object* connected = _connectedTransform.Get();
    // With no object connected the answer is false.
    return connected && connected->ActiveSelf();
}
