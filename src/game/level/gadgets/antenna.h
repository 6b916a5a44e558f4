#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class RigidBody;
class Template;
class Transform;
}  // namespace engine

/// A whip antenna: a stack of segment copies that bends as a spring-damped wobble point moves inside the unit disc.
/// The car's own accelerations feed it, so it sways back as the car pulls away and forward as it brakes. Segments
/// can be shared through a pool by name, so a car change reuses the last car's.
class Antenna : public engine::Component {
public:
    static inline const std::string TOPPER_IDENTIFIER_SUFFIX = "Topper";

    const engine::Template* _antennaSegmentPrefab = nullptr;  ///< one segment; its first child's mesh gives the length
    const engine::Template* _antennaTopperPrefab = nullptr;   ///< the tip, optional
    engine::Ref<engine::Transform> _antennaBase;
    int _segmentCount = 8;
    float _maxForce = 30;        ///< how hard a full steady force pushes the wobble point
    float _maxImpulseForce = 3;  ///< how hard a full knock pushes it
    float _maxDegrees = 40;      ///< total bend at full deflection
    float _stiffness = 40;       ///< spring pulling the wobble point back to the centre
    float _dampening = 4;
    std::string _segmentIdentifier;  ///< pool key; empty: no pooling
    /// m/s² of the car's acceleration that pushes with full force.
    float fullBendAcceleration = 12;

    std::vector<engine::Ref<engine::Object>> antennaTransforms;  ///< bottom first
    engine::Ref<engine::Object> topperTransform;
    engine::Vec2 wobblePoint{0};
    engine::Vec2 wobbleVelocity{0};
    float segmentLength = 0;  ///< m
    std::string topperIdentifier;

    void ApplyImpulse(engine::Vec3 globalDirection, float force);
    void ApplyForce(engine::Vec3 globalDirection, float force);

    static engine::Object* RetrievePooledObject(const std::string& identifier);
    static void PoolObjects(const std::string& identifier, const std::vector<engine::Ref<engine::Object>>& objects);
    static void PoolObject(const std::string& identifier, engine::Object& object);
    static std::map<std::string, std::vector<engine::Ref<engine::Object>>>& antennaPool();

    /// A direction's horizontal part turned into the frame of a facing direction: (right, forward).
    static engine::Vec2 GlobalToLocalVector(engine::Vec3 globalDirection, engine::Vec3 globalFacingDirection);
    static engine::Vec2 ClampWobblePoint(engine::Vec2 point);
    /// One physics step of the spring and damper on a wobble point.
    static void Settle(engine::Vec2& point, engine::Vec2& velocity, float stiffness, float dampening, float step);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override { Bend(); }
    engine::Object* Segment(const engine::Template& from, const std::string& identifier);
    void FeedFromCar();
    void Bend();

    engine::Ref<engine::RigidBody> body_;
    engine::Vec3 lastVelocity_{0};
    bool hasLastVelocity_ = false;
};
