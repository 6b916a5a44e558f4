#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace framework {

enum class vAlignment { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
enum class hAlignment { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };

/// The area an object is pinned in: its centre and its lower-left and upper-right corners, in world units.
struct AlignFrame {
    engine::Vec3 centre{0}, min{0}, max{0};
};

/// The main camera's view as a frame: its place and its view's corners.
AlignFrame CameraFrame(const engine::Camera& camera);

/// Where `position` goes under the alignments: to an edge or the centre plus the offset, or, relative, the offset
/// times the half-extent away from the centre; `none` keeps that axis, and z stays.
engine::Vec3 AlignedPosition(const AlignFrame& frame, hAlignment h, vAlignment v, engine::Vec3 position, float xOffset,
                             float yOffset);
/// The offsets that keep `position` where it is under the alignments (0 for `none` and for an empty half-extent).
engine::Vec2 OffsetsFor(const AlignFrame& frame, hAlignment h, vAlignment v, engine::Vec3 position);

/// Pins its object to an edge of the main camera's view or to a place relative to its centre, once, when it is
/// made (or first started, without `awakeApply`).
class Alignment : public engine::Component {
public:
    bool awakeApply = true;
    bool relative = false;  ///< relative to the centre on both axes
    vAlignment vAlign = vAlignment::none;
    hAlignment hAlign = hAlignment::none;
    float xOffset = 0, yOffset = 0;  ///< world units, or fractions of the half-extent when relative

    void SetAlignment();
    /// Takes the current place as relative offsets and switches both axes to relative, so that the object keeps its
    /// place on screens of other shapes.
    void GetRelativePosition();

private:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace framework
