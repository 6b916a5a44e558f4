#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Object;
class Template;
class Transform;
}  // namespace engine

/// Dresses a level with props at its start: each of its systems puts a number of random props from its list on
/// random markers of its own, at once or one by one, turned at random if asked, only where the camera looks (or does
/// not), and away from markers that earlier systems took if asked. Switched off, it takes everything away again.
class SpawnSystemManager : public engine::Component {
public:
    enum class RotationAxis { X = 0, Y = 1, Z = 2, All = 3 };
    enum class VisibilityFilter { Any = 0, OnlyInView = 1, OnlyOutOfView = 2 };

    struct SpawnSystem {
        std::string systemName = "New System";
        std::vector<engine::Ref<engine::Object>> positions;  ///< the markers: their place and turn are used
        std::vector<const engine::Template*> prefabsToSpawn;
        int spawnCount = 0;
        bool clampToPositionCount = true;  ///< never more props than free markers
        bool randomRotation = false;
        RotationAxis rotationAxis = RotationAxis::Y;
        engine::Vec3 minRotation{0}, maxRotation{0};  ///< degrees per axis
        float rotationStep = 0;                       ///< degrees the random angle snaps to, above 0.01
        float yOffset = 0;                            ///< m above the marker
        bool replaceOriginal = true;                  ///< the marker hides under its prop
        bool spawnAllAtOnce = true;
        float spawnDelay = 0.5f;  ///< s between two props otherwise
        int pauseAfterCount = 0;  ///< props before a longer pause; 0 never
        float pauseDuration = 2;  ///< s of that pause
        VisibilityFilter visibilityFilter = VisibilityFilter::Any;
        bool excludePreviousUsedPositions = false;
        std::vector<engine::Ref<engine::Object>> spawnedInstances;
    };

    std::vector<SpawnSystem> spawnSystems;

    /// Clears what was placed and runs every system afresh, in list order.
    void GenerateAllSystems();
    /// Stops the systems, destroys what they placed and shows their markers again.
    void ClearAll();
    /// Keeps each system's count within what its markers allow (a check when the settings are edited).
    void ClampCounts();

    /// Whether `point` is in the main camera's picture; every point is without a camera.
    static bool InView(engine::Vec3 point);
    /// The random turn of a prop on a marker turned `marker`, for the system's axes, ranges and step.
    static engine::Quat RandomRotation(const SpawnSystem& system, engine::Quat marker);
    /// `degrees` snapped to the nearest multiple of `step`, halves to the even multiple.
    static float Snap(float degrees, float step);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine Run(size_t index);
    void Place(SpawnSystem& system, engine::Object& marker);

    std::set<const engine::Object*> globallyUsedPositions;
    std::vector<engine::RoutineHandle> activeCoroutines;
};

/// Ties a generated arena spawn point to the level object it stands for.
class SpawnPointEnabler : public engine::Component {
public:
    void SetConnectedTransform(engine::Object* connected) { _connectedTransform = connected; }
    /// Whether that object is itself switched on (its own switch, not its parents').
    bool IsConnectedTransformEnabled() const;

private:
    engine::Ref<engine::Object> _connectedTransform;
};
