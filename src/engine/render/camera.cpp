#include "engine/render/camera.h"
#include "engine/render/enabled_set.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/os/screen.h"
#include "engine/render/render_target.h"
#include "engine/scene/object.h"

namespace engine {

void Camera::OnEnable() { EnabledSet<Camera>::Add(this); }
void Camera::OnDisable() { EnabledSet<Camera>::Remove(this); }

std::vector<Camera*> Camera::Sorted() {
    std::vector<Camera*> sorted = EnabledSet<Camera>::Items();
    std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return sorted;
}

float Camera::Aspect() const {
    if (target) return float(target->Width()) / float(target->Height());
    return float(Screen::Width()) / float(Screen::Height());
}

Mat4 Camera::View() const {
    const Transform& place = Place();
    // Left-handed: the camera looks along its +z.
    return glm::lookAtLH(place.Position(), place.Position() + place.Forward(), place.Up());
}

Mat4 Camera::Projection() const {
    if (orthographicSize > 0) {
        float halfWidth = orthographicSize * Aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

void Camera::ScreenRay(Vec2 pixel, Vec3& origin, Vec3& direction) const {
    const Vec2 size = target ? Vec2(float(target->Width()), float(target->Height()))
                             : Vec2(float(Screen::Width()), float(Screen::Height()));
    const Vec2 device = pixel / glm::max(size, Vec2(1)) * 2.0f - 1.0f;
    const Mat4 toWorld = glm::inverse(Projection() * View());
    const Vec4 near = toWorld * Vec4(device, -1, 1);
    const Vec4 far = toWorld * Vec4(device, 1, 1);
    origin = Vec3(near) / near.w;
    direction = Normalised(Vec3(far) / far.w - origin);
}

}  // namespace engine
