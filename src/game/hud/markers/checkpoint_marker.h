#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Camera;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

/// A HUD marker over a target's place on the screen: held inside its own rectangle when the target is off screen,
/// turned toward the target, coloured by whether the target is ahead and on screen, with the distance to it.
class CheckpointMarker : public engine::Component {
public:
    engine::Ref<engine::RectTransform> markerRoot;  ///< moved; switched on while tracking
    engine::Ref<engine::Image> markerImage;         ///< turned and coloured; its own image when unset
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> playerCamera;  ///< the player's view when unset
    engine::Ref<engine::Text> distanceText;
    float edgeOffset = 50;            ///< canvas units kept from the rectangle's edges
    bool rotateTowardsTarget = true;  ///< turn the image toward the target
    float rotationSpeed = 5;          ///< per second: the share of the turn made each second
    engine::Vec3 TargetOffset{0};     ///< metres added to the target's position for placing the marker
    bool ForwardDifferentColorMarker = false;
    engine::Vec4 _markerDefaultColor{1};  ///< behind or off screen
    engine::Vec4 _markerForwardColor{1};  ///< ahead and on screen

    /// Metres from the target to the player's car at the last frame.
    float DistanceToCheckpoint() const { return _distanceToCheckpoint; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnChangeCar(drive::CarController& car);

    void ApplyVisible(bool visible);
    void Position();
    void Rotation();
    void Distance();

    engine::Ref<engine::RectTransform> _parentRect;
    engine::Vec2 _parentSize{0};
    engine::Vec2 _markerSize{0};
    bool _isVisible = true;
    engine::Ref<engine::Object> _car;
    float _distanceToCheckpoint = 0;
    bool _toldNoCar = false;
};
