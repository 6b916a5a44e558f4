#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/hud/minimap/minimap_math.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
namespace drive {
class CarController;
}  // namespace drive

/// The HUD's minimap: the scene's map picture slides under a fixed arrow that turns with the player's car, and world
/// points are turned into places on the picture for other marks. Its look and mapping come from the scene's preset,
/// taken at the first frame (when the map's pictures are drawn); without one the minimap hides itself.
class miniMapController : public engine::Component {
public:
    engine::Ref<engine::Object> _minimapParent;  ///< the mask the picture moves inside
    engine::Ref<engine::Object> minimap;         ///< the map picture, with its image
    engine::Ref<engine::Object> arrow;           ///< the player's arrow

    float scaleValMap = 1, scaleValMinimap = 1;
    engine::Vec3 mapOffset{0}, mapOffsetMinimap{0};
    bool _loopX = false, _loopZ = false;
    float _loopSizeX = 0, _loopSizeZ = 0;

    engine::Transform* Player() const { return _player.Get(); }
    /// A world point's place inside the moving picture (an anchored position); y of the world point is ignored.
    engine::Vec3 GetMinimapPosition(engine::Vec3 worldPosition) const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnChangeCar(drive::CarController& car);

    minimap::Mapping Mapping() const;
    void TakePlayer();

    engine::Ref<engine::Transform> _player;
};
