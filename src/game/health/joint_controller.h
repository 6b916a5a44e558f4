#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
class HingeJoint;
class MeshCollider;
class Object;
class RigidBody;
}  // namespace engine
class SoftDeformation;
class fastNode;
struct DamageData;

/// A door or hood of a bot car: a hard impact close to it breaks its hinge and the part falls off; the car's repair
/// puts it back on a fresh hinge.
class JointController : public engine::Component {
public:
    engine::Ref<SoftDeformation> _softDeformation;  ///< the car's dents, whose impacts and repair drive this part
    engine::Ref<engine::HingeJoint> _hingeJoint;    ///< the part's hinge to the car's body
    engine::Ref<fastNode> _fastNode;                ///< the part's mesh follower: its nodes say whether a hit is close

    /// Remembers the part's place and hinge; only the first call does anything. The component calls it at its start.
    void Init();
    /// Lets the part go: the hinge gives at the next physics step.
    void Break();
    /// A point closer than half a metre to any of the part's nodes.
    bool IsCloseHit(engine::Vec3 point) const;
    /// A point closer than `reach` metres to any of the part's nodes.
    bool IsWithin(engine::Vec3 point, float reach) const;
    bool Broken() const { return _breaked; }

private:
    void OnCreate() override;
    void OnStart() override;
    void Impact(const DamageData& data);
    void Repair();
    /// Once the part has lain off the car for a while, it meets the floor and the cars as the box round its panel
    /// instead of its hull: a box lies still on the floor and meets a car's box, a node or the
    /// floor through a closed form, so a match strewn with panels costs little more than a clean one.
    engine::Routine CoarsenHullOnceDown();

    engine::RoutineHandle coarsening_;

    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<engine::MeshCollider> _meshCollider;  ///< on only while the part is off, until it lies
    engine::Ref<engine::BoxCollider> _lyingBox;       ///< on from when it lies until the repair
    bool _breaked = false;
    engine::Ref<engine::Object> _parent;
    engine::Vec3 _localPosition{0};
    engine::Vec3 _connectedAnchor{0};
    engine::Vec3 _axis{0};
    engine::Quat _startRotation{1, 0, 0, 0};
    float _minLimit = 0, _maxLimit = 0;  ///< degrees
    bool _inited = false;
    bool autoConfigureConnectedAnchor = true;
};
