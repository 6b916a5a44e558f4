/*
 * Converts between screen pixels and world units through the view rectangle of the main camera,
 * and holds the platform's safe area and rotation flag. The camera is looked up anew on each
 * query, so a changed camera or size shows at once. Without a camera, points come back unchanged
 * and edges are 0.
 */
#include "framework/ui/layout/get_screen.h"

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace framework {

namespace GetScreen {

engine::Camera* FindCamera() {
    std::vector<engine::Camera*> cameras = engine::Camera::Sorted();
    // The tag is tried on all cameras before the name is, so a tagged camera wins even when it
    // sorts later.
    for (engine::Camera* camera : cameras)
        if (camera->Owner().tag == "MainCamera") return camera;
    for (engine::Camera* camera : cameras)
        if (camera->Owner().name == "Main Camera") return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

namespace {
/// Half the view's width and height in world units.
engine::Vec2 HalfExtent(const engine::Camera& camera) {
    // The orthographic size is half the view's height: size 5 with aspect 1.6 gives half-extents
    // of 8 and 5.
    return {camera.orthographicSize * camera.Aspect(), camera.orthographicSize};
}
engine::Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}
}  // namespace

engine::Vec3 MinWorld(const engine::Camera& camera) {
    return camera.Place().Position() - engine::Vec3(HalfExtent(camera), 0);
}

engine::Vec3 MaxWorld(const engine::Camera& camera) {
    return camera.Place().Position() + engine::Vec3(HalfExtent(camera), 0);
}

// With a view from -8 to 8 and a screen 1600 pixels wide, x = 400 is the fraction 0.25 and lands
// at -8 + 0.25 * 16 = -4.
engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) {
    engine::Camera* camera = FindCamera();
    if (!camera) return screen;
    engine::Vec2 low = engine::Vec2(MinWorld(*camera)), size = HalfExtent(*camera) * 2.0f;
    // The lower bound of 1 pixel keeps an unmeasured screen from dividing by zero.
    engine::Vec2 fraction = engine::Vec2(screen) / glm::max(ScreenSize(), engine::Vec2(1));
    // Here z is a distance from the camera, which WorldToScreenPoint subtracts again.
    return {low + fraction * size, camera->Place().Position().z + screen.z};
}

engine::Vec3 WorldToScreenPoint(engine::Vec3 world) {
    engine::Camera* camera = FindCamera();
    if (!camera) return world;
    engine::Vec2 low = engine::Vec2(MinWorld(*camera)), size = HalfExtent(*camera) * 2.0f;
    engine::Vec2 fraction = (engine::Vec2(world) - low) / glm::max(size, engine::Vec2(1e-6f));
    return {fraction * ScreenSize(), world.z - camera->Place().Position().z};
}

float Left() { return FindCamera() ? MinWorld(*FindCamera()).x : 0; }
float Right() { return FindCamera() ? MaxWorld(*FindCamera()).x : 0; }
float Bottom() { return FindCamera() ? MinWorld(*FindCamera()).y : 0; }
float Top() { return FindCamera() ? MaxWorld(*FindCamera()).y : 0; }
float Width() { return Right() - Left(); }
float Height() { return Top() - Bottom(); }

}  // namespace GetScreen

namespace ScreenPlatform {

namespace {
// While this is empty, SafeArea reports the whole screen at its current size.
std::optional<engine::Rect> safeArea;
bool canRotate = false;
}  // namespace

engine::Rect SafeArea() {
    if (safeArea) return *safeArea;
    return {{0, 0}, {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())}};
}

void SetSafeArea(std::optional<engine::Rect> area) { safeArea = area; }
bool CanRotate() { return canRotate; }
void SetCanRotate(bool value) { canRotate = value; }
// A square screen counts as landscape.
bool IsLandscape() { return engine::Screen::Width() >= engine::Screen::Height(); }

}  // namespace ScreenPlatform

}  // namespace framework
