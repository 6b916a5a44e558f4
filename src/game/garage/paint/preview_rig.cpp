#include "game/garage/paint/preview_rig.h"

#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/scene/object.h"
#include "game/garage/pictures/car_framing.h"
#include "game/garage/pictures/car_picture_studio.h"

namespace {
/// From the car towards the camera, in the car's frame: front left, slightly above.
const engine::Vec3 kViewFrom{-0.72f, 0.32f, 1};
}  // namespace

engine::Object& PreviewRig::Build(engine::Object& car, engine::Object& parent,
                                  std::shared_ptr<engine::RenderTarget>& picture) {
    DrawnBox bounds = DrawnBoundsOf(car);
    if (bounds.Empty()) bounds.low = bounds.high = car.Position();
    engine::Object& eye = engine::NewObject("preview rig", &parent);
    FrameBox(eye, bounds, {car.Rotation() * kViewFrom, kFieldOfView, kWidth, kHeight, kFill});
    picture = std::make_shared<engine::RenderTarget>(kWidth, kHeight);
    eye.Add<engine::Camera>([&](engine::Camera& camera) {
        camera.fieldOfView = kFieldOfView;
        // The car alone, on nothing, as the showroom's pictures show cars: not the lot it stands on in the shop.
        camera.cullingMask = 1u << CarPictureStudio::kPictureLayer;
        camera.clear = engine::Camera::Clear::Colour;
        camera.clearColour = {0, 0, 0, 0};
        camera.target = picture;
        camera.depth = -10;
        camera.nearPlane = 0.3f;
        camera.farPlane = 200;
    });
    eye.SetActive(false);
    return eye;
}
