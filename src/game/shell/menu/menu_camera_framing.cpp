/*
 * Works out the camera's vertical field of view from the screen's shape anew each late frame, so a
 * rotated or resized screen is followed.
 */
#include "game/shell/menu/menu_camera_framing.h"

#include <cmath>

#include "engine/math/units.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace {}  // namespace

float menuCameraFraming::FieldOfViewFor(float fieldOfView, float framedAspect, float aspect) {
    // Written as a negation so that NaN, which a 0 by 0 screen gives, also returns here.
    if (!(aspect > 0) || aspect >= framedAspect) return fieldOfView;
    // Half the framed width at distance one: 42 degrees at 16:9 give tan(21°) * 1.778 = 0.682. A
    // 9:16 screen then needs 0.682 / 0.5625 = 1.213 upwards, about 101 degrees in all.
    float halfWidth = std::tan(fieldOfView / 2 / engine::kDegreesPerRadian) * framedAspect;
    return 2 * std::atan(halfWidth / aspect) * engine::kDegreesPerRadian;
}

void menuCameraFraming::OnLateFrame() {
    auto* camera = Owner().Get<engine::Camera>();
    if (!camera) return;
    float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    camera->fieldOfView = FieldOfViewFor(fieldOfView, framedAspect, aspect);
}
