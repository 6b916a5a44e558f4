#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class RigidBody;
class Transform;
}  // namespace engine

class UnderwaterView;

/// The scene's water: whether the player's car is in it, how high its surface is, whether the camera is under it,
/// and which way the river runs. The river is an ordered list of flow points, upstream first; the ripples of the
/// surface drift along it. The water looks and sounds, and it drowns an engine, but it pushes no car: a car wades
/// on its own wheels.
class riverFlow : public engine::Single<riverFlow> {
public:
    /// What kind of water a trigger holds.
    enum Kind : int { kRiver = 0, kLeak = 1, kSea = 2, kSmall = 3 };

    float speed = 0.5f;                               ///< how fast the ripples drift, per metre of flow segment
    std::shared_ptr<engine::Material> matDef;         ///< the surface seen from above, whose ripples follow the flow
    std::shared_ptr<engine::Material> matDoubleSide;  ///< the surface seen from below
    std::shared_ptr<engine::Material> matDefSmall;    ///< small water (ponds, puddles) from above
    std::shared_ptr<engine::Material> matDoubleSideSmall;
    /// The same four in dry and in wet weather, which the weather puts in their place (`setWaterMats`). A scene whose
    /// surfaces take the weather through their own "_Wet" leaves them empty: an empty one keeps the current look.
    std::shared_ptr<engine::Material> matDefNoWet, matDoubleSideNoWet, matDefSmallNoWet, matDoubleSideSmallNoWet;
    std::shared_ptr<engine::Material> matDefWet, matDoubleSideWet, matDefSmallWet, matDoubleSideSmallWet;
    std::vector<engine::Ref<engine::MeshRenderer>> surfaces;       ///< the big water's surfaces, which swap looks
    std::vector<engine::Ref<engine::MeshRenderer>> smallSurfaces;  ///< the small water's
    engine::Ref<UnderwaterView> view;                              ///< the tint and murk under the surface
    std::vector<engine::Ref<engine::Transform>> points;            ///< upstream to downstream; at least two
    engine::Ref<engine::Transform> cam;  ///< the camera tested against the surface; else the level's
    float force = 1.5f;                  ///< strength of a push along the flow, which the water does not apply

    // Run-time state, read by the engine's water check, the sound and the tests.
    int pointN = 0;
    engine::Ref<engine::Transform> curPoint;  ///< the flow point the car heads for
    engine::Ref<engine::RigidBody> car;
    bool inWater = false;
    bool nearRiver = false;  ///< the player is within a few metres of river water
    std::vector<engine::Ref<engine::Collider>> waterColliders;
    int waterTypeN = kRiver;
    /// Metres: the surface the camera is tested against. While the car is in water it is the height of the big soft
    /// piece laid last, whatever kind of water the car is in; without soft water, the highest trigger's surface.
    float waterHeight = 0;
    bool camUnderWater = false;
    engine::Vec3 dir{0};       ///< the current segment of the river, not normalised
    engine::Vec2 dir2D{0};     ///< smoothed flow on the ground plane (x, z)
    engine::Vec2 refDir2D{0};  ///< the smoothing's velocity
    float dampDir2D = 0.2f;    ///< seconds
    int frameCheckN = 0;
    int frameMaxN = 10;      ///< frames between searches for the nearest point
    int optiDistCount = 5;   ///< coarse sections of the point list
    int optiSamples = 6;     ///< coarse samples: one per section and the last point
    int minN = 0, maxN = 0;  ///< the last fine window

    /// A water trigger of `kind` with its surface at `surface` metres took in the car.
    void enterWaterTrigger(engine::Collider& collider, int kind, float surface);
    /// Where the surface stands now: the big soft piece laid last, lifted by the margin.
    void TakeSurfaceHeight();
    void exitWaterTrigger(engine::Collider& collider);
    void enterWaterTriggerNear() { nearRiver = true; }
    void exitWaterTriggerNear() { nearRiver = false; }
    /// The looks of being under the surface (`under`) or above it: the surfaces' materials and the tint.
    void setCameraState(bool under);
    /// The weather turned wet or dry: the matching set becomes the current four looks. The surfaces show it from the
    /// next camera switch or reset.
    void setWaterMats(bool wet);
    /// The respawn reset: out of the water, the camera above it.
    void res();

    /// The flow point positions, for the plain functions.
    std::vector<engine::Vec3> PointPositions() const;

private:
    void OnStart() override;
    void OnFrame() override;

    void TestCamera();
    void Scroll();
    void PutOn(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
               const std::shared_ptr<engine::Material>& look);
    void checkCloserPoint();
    void optiFound();
    void determinateDirection();
    bool HasFlow() const { return points.size() >= 2; }

    std::vector<engine::Vec3> positions_;  ///< refreshed before each use
    std::vector<float> surfaces_;          ///< the surface of each entry of `waterColliders`
};
