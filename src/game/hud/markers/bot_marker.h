#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

/// The HUD pointer of a race: it follows the opponent furthest along the track, kept inside its holder and mirrored
/// when the opponent is behind the camera, with an arrow that circles it toward the opponent and the distance.
class BotMarker : public engine::Component {
public:
    std::vector<std::string> _icons;                  ///< icon glyphs to choose from; the first is never chosen
    engine::Ref<engine::Text> distanceText;           ///< "1,234 m"
    engine::Ref<engine::RectTransform> holder;        ///< the area the pointer stays in
    engine::Ref<engine::RectTransform> pointer;       ///< the moving pointer, a child of `holder`
    engine::Ref<engine::RectTransform> pointerArrow;  ///< circles the pointer, a child of `pointer`
    engine::Ref<engine::Text> _iconImage;             ///< shows the chosen icon
    float pointerRadius = 72;                         ///< canvas units from the pointer's centre to the arrow

    /// Tracks `opponents` for the driver `player` and shows an icon chosen at random (never the first).
    void Initialize(std::vector<engine::Ref<engine::Transform>> opponents, engine::Transform* player);
    /// The opponent with the greatest world Z still in the race (the earlier on a tie); nullptr when none is.
    engine::Transform* GetTrackedOpponent() const;

    /// The arrow's turn in degrees about the view axis, counter-clockwise, 0 pointing down: toward `wanted` seen from
    /// the pointer at `placed`, or 0 when the two meet (the opponent is inside the holder, under the pointer).
    static float ArrowDegrees(engine::Vec2 placed, engine::Vec2 wanted);

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnChangeCar(drive::CarController& car);

    std::vector<engine::Ref<engine::Transform>> _opponents;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Camera> _camera;
    bool _toldMissingParts = false;
};
