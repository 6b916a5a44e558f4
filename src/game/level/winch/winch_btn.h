#pragma once

#include <array>
#include <limits>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"
#include "framework/localisation/language.h"

namespace engine {
class Object;
class RigidBody;
class Text;
}  // namespace engine
class GrappleEffect;
class GrappleTester;

/// The winch button of the touch controls: a first press aims the grapple hook (a tap on the world shoots it), and
/// once it holds the car is pulled towards the hook; pressing again cancels the aim or stops the pull. It pulls the
/// current player's car: after a car change it takes the new car's body, and with no car it does nothing.
class winchBtn : public engine::Single<winchBtn> {
public:
    engine::Ref<engine::RigidBody> rigid;  ///< the player's car body
    engine::Vec3 winchPos{0};              ///< the hook point, set by the rope when it holds
    engine::Ref<GrappleTester> grappleTester;
    engine::Ref<GrappleEffect> grappleEffect;
    engine::Ref<engine::Text> txt;  ///< the caption
    engine::Ref<engine::Text> icn;  ///< the icon glyph
    bool nowReadyShotGrapple = false;
    bool nowGrabing = false;
    /// Caption and icon colours: idle, aiming, pulling, as the UI takes them.
    std::array<engine::Vec4, 3> colors{engine::Vec4(1), engine::Vec4(1, 0.7f, 0.2f, 1), engine::Vec4(1, 0.3f, 0.2f, 1)};
    float winchSpeed = -1500;  ///< N along the car-from-hook direction: negative pulls towards the hook
    /// m/s: the drum winds no faster, so the pull stops while the car closes in quicker than this.
    float lineSpeed = std::numeric_limits<float>::infinity();
    float dist = 0;                    ///< m from the car to the hook
    float coef = 0.2f, coef2 = -0.2f;  ///< m of rope per tile of its texture, and per unit of its scroll
    engine::Vec2 offset{0}, tile{1};

    void click();
    void clickStartReadyGrapple();
    void clickStopReadyGrapple();
    /// The hook holds: pull.
    void shotedFinish();
    /// The hook holds at `hook`: pull towards it.
    void Hooked(engine::Vec3 hook);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    /// The current car's body, taken again when the car changed; empty without a car.
    engine::RigidBody* Body();
    /// Shows the caption and colours of a state (idle, aiming, pulling) in the player's language.
    void Paint(int state);
    void Relabel(framework::Language);

    engine::Ref<engine::Object> bodyOf_;  ///< the car whose body `rigid` is
    bool hadCar_ = false;
    int state_ = 0;  ///< the state the caption shows
};
