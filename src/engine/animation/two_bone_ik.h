#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// Where the middle and end joints of a two-bone limb (shoulder-elbow-hand, hip-knee-foot) go to reach a target.
struct TwoBoneSolution {
    Vec3 middle;
    Vec3 end;
    bool reached = false;  ///< the target lay within the limb's reach; otherwise the limb points at it
};

/// Bends the limb `root`-`middle`-`end` so that its end meets `target`, keeping both bone lengths, with the middle
/// joint bending towards `pole` (the elbow or knee hint). An unreachable target gets a limb stretched (or folded)
/// as far as it goes, pointing at it.
TwoBoneSolution SolveTwoBone(Vec3 root, Vec3 middle, Vec3 end, Vec3 target, Vec3 pole);

/// The rotation that turns direction `from` onto direction `to` by the shortest way.
Quat RotationBetween(Vec3 from, Vec3 to);

/// Keeps a limb's end on a target after the animation has posed it: a driver's hands on the wheel, feet on the
/// pedals. Runs in the late-frame step, after `Animator`.
class TwoBoneIk : public Component {
public:
    Ref<Transform> upper;      ///< the root joint (shoulder, hip)
    Ref<Transform> lower;      ///< the middle joint (elbow, knee), a child of `upper`
    Ref<Transform> end;        ///< the end joint (hand, foot), a child of `lower`
    Ref<Transform> target;     ///< where the end goes
    Ref<Transform> pole;       ///< which way the middle joint bends; empty: it bends as posed
    float weight = 1;          ///< 0..1: 0 leaves the animated pose, 1 reaches fully
    float rotationWeight = 1;  ///< 0..1: how far the end takes the target's rotation

    /// Poses the limb now; the late-frame step does this every frame.
    void Solve();

private:
    void OnLateFrame() override { Solve(); }
};

}  // namespace engine
