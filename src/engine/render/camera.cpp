/*
 * Turns a camera's pose and settings into matrices and maps points between the world and its
 * picture. WorldToScreenPoint and ScreenRay go opposite ways through the same Projection() *
 * View() product, and Sees builds on the former. Enabling a camera enters it in a shared set, from
 * which Sorted and Main work out the drawing order afresh at each call.
 */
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
    // Stable, so cameras of equal depth stay in the order they were enabled, and Main picks the
    // one enabled last among them.
    std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return sorted;
}

bool Camera::Sees(Vec3 world) const {
    Vec3 picture = WorldToScreenPoint(world);
    Vec2 size = PictureSize();
    // Points behind the camera come out mirrored and could land inside the picture, so the depth
    // test is needed; the size tests keep the divisions below from dividing by zero.
    if (picture.z <= 0 || size.x <= 0 || size.y <= 0) return false;
    float x = picture.x / size.x, y = picture.y / size.y;
    return x >= 0 && x <= 1 && y >= 0 && y <= 1;
}

Camera* Camera::Main() {
    Camera* top = nullptr;
    for (Camera* camera : Sorted())
        if (!camera->target) top = camera;
    return top;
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
        // The NO variants give depths from -1 to 1, which ScreenRay relies on when it unprojects
        // -1 and 1.
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

Vec2 Camera::PictureSize() const {
    return target ? Vec2(float(target->Width()), float(target->Height()))
                  : Vec2(float(Screen::Width()), float(Screen::Height()));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 clip = Projection() * View() * Vec4(world, 1);
    const float depth = glm::dot(world - Place().Position(), Place().Forward());
    // The parallel view has w = 1; a point on the eye's plane has w = 0 and lands at the centre.
    const Vec2 device = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
    // Device -1..1 becomes 0..size: on a picture 1920 wide, -0.5 gives 0.25 * 1920 = 480.
    const Vec2 pixel = (device * 0.5f + 0.5f) * PictureSize();
    return {pixel, depth};
}

void Camera::ScreenRay(Vec2 pixel, Vec3& origin, Vec3& direction) const {
    const Vec2 size = PictureSize();
    const Vec2 device = pixel / glm::max(size, Vec2(1)) * 2.0f - 1.0f;
    const Mat4 toWorld = glm::inverse(Projection() * View());
    const Vec4 near = toWorld * Vec4(device, -1, 1);
    const Vec4 far = toWorld * Vec4(device, 1, 1);
    origin = Vec3(near) / near.w;
    // Both points are divided by w first, as the inverse of a perspective matrix leaves w other
    // than 1.
    direction = Normalised(Vec3(far) / far.w - origin);
}

}  // namespace engine
