#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace framework {

/// Spins its object about its own axes by a fixed turn every frame (a progress spinner): the rate follows the frame
/// rate, not the clock.
class EndlessRotation : public engine::Component {
public:
    engine::Vec3 Speed() const { return current_speed; }
    /// Degrees per frame about x, y and z.
    void SetSpeed(engine::Vec3 degreesPerFrame);

private:
    void OnCreate() override;
    void OnFrame() override;

    engine::Vec3 current_speed{0, 0, 1};
    engine::Quat rotate_per_frame{1, 0, 0, 0};
};

}  // namespace framework
