#include "game/shell/menu/menu_camera_framing.h"

#include <cmath>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

float menuCameraFraming::FieldOfViewFor(float fieldOfView, float framedAspect, float aspect) {
    if (!(aspect > 0) || aspect >= framedAspect) return fieldOfView;
    float halfWidth = std::tan(fieldOfView / 2 / kDegreesPerRadian) * framedAspect;
    return 2 * std::atan(halfWidth / aspect) * kDegreesPerRadian;
}

void menuCameraFraming::OnLateFrame() {
    auto* camera = Owner().Get<engine::Camera>();
    if (!camera) return;
    float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    camera->fieldOfView = FieldOfViewFor(fieldOfView, framedAspect, aspect);
}
