#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class RenderTarget;

/// A view of the scene from its object's pose, looking along +z. Cameras draw in order of `depth`, each into its
/// target or, without one, onto the screen.
class Camera : public Component {
public:
    enum class Clear { Sky, Colour, DepthOnly, Nothing };

    float fieldOfView = 60;  ///< degrees, vertical
    float nearPlane = 0.1f;  ///< metres
    float farPlane = 1000;   ///< metres
    /// Metres from the middle of the view to its top and bottom edge; above 0 the view is a parallel projection
    /// (a map seen from straight above) and `fieldOfView` is unused.
    float orthographicSize = 0;
    uint32_t cullingMask = 0xffffffffu;  ///< bit n draws objects of layer n
    Clear clear = Clear::Sky;
    Vec4 clearColour{0.05f, 0.06f, 0.08f, 1};  ///< sRGB
    float depth = 0;                           ///< lower draws first
    /// Whether the screen's UI overlay is drawn over this camera's picture (screen cameras only).
    bool drawUi = true;
    std::shared_ptr<RenderTarget> target;

    float Aspect() const;
    Mat4 View() const;
    Mat4 Projection() const;
    /// The world ray through a point of the picture, in pixels from its bottom left: it starts on the near plane
    /// and `direction` is of unit length. A tap on the screen aims along it.
    void ScreenRay(Vec2 pixel, Vec3& origin, Vec3& direction) const;
    /// Where a world point shows in the picture: x and y in pixels from its bottom left, z its depth in metres along
    /// the view (negative behind the camera, where x and y come out mirrored through the picture's centre).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Pixels of the target, or of the screen without one.
    Vec2 PictureSize() const;
    /// Whether `world` is in front of the camera and inside its picture (edges included).
    bool Sees(Vec3 world) const;

    /// Enabled cameras of active objects, sorted by depth.
    static std::vector<Camera*> Sorted();
    /// The camera that draws last onto the screen: the one the player sees; none when no camera draws there.
    static Camera* Main();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
