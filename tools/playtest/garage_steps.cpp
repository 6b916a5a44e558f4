/*
 * Adds a step that photographs one car and a report field that describes the paint shop. The step
 * builds a temporary stage, puts a car and a camera with a saver component on it, lets the clock
 * run so that the camera fills a render target, and has the saver turn that target into a picture.
 * The field reads the paint shop's state and is left out while there is no shop.
 */
#include "playtest/garage_steps.h"

#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/scene/object.h"
#include "game/garage/authoring/screen_alpha.h"
#include "game/garage/paint/decal_paint.h"
#include "game/garage/paint/decal_stack.h"
#include "game/garage/paint/paint_manager.h"
#include "game/garage/paint/paint_ui_controller.h"
#include "game/garage/pictures/car_framing.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "playtest/script.h"

namespace playtest {

namespace {

/// Where the photographed car stands: far above the map, as the showroom's studio stands its cars.
const engine::Vec3 kStage{0, 2600, 0};
const engine::Vec3 kViewFrom{-0.72f, 0.32f, 1};
constexpr float kFieldOfView = 24;  ///< degrees
constexpr float kFill = 0.9f;

// The size is checked before anything is built, so those early returns leave no objects behind.
// After that, both the failure for an unknown car and the normal end destroy the stage.
StepResult CarPicture(Runner& runner, const Json& value) {
    int car = WholeField(value, "car", 0, 0, 1000);
    int width = 480, height = 270;
    if (value.contains("size")) {
        const Json& size = value.at("size");
        if (!size.is_array() || size.size() != 2) return "size is [width, height]";
        width = size[0].get<int>();
        height = size[1].get<int>();
        if (width < 1 || height < 1 || width > 4096 || height > 4096) return "size is 1..4096 each way";
    }
    engine::Object& stage = engine::NewObject("picture stage");
    stage.SetPosition(kStage);
    engine::Object* shown = CarPictureStudio::BuildDisplayCar(car, stage);
    if (!shown) {
        engine::Destroy(stage);
        return "there is no car " + std::to_string(car);
    }
    engine::Object& eye = engine::NewObject("picture camera", &stage);
    FrameBox(eye, DrawnBoundsOf(*shown), {kViewFrom, kFieldOfView, width, height, kFill});
    // Shared between the camera, which draws into it, and the saver, which reads it.
    auto target = std::make_shared<engine::RenderTarget>(width, height);
    eye.Add<engine::Camera>([&](engine::Camera& camera) {
        camera.fieldOfView = kFieldOfView;
        // A mask has one bit per layer, so the camera draws the picture layer and nothing else.
        camera.cullingMask = 1u << CarPictureStudio::kPictureLayer;
        camera.clear = engine::Camera::Clear::Colour;
        // Zero alpha leaves the background around the car transparent.
        camera.clearColour = {0, 0, 0, 0};
        camera.target = target;
        camera.nearPlane = 0.3f;
        camera.farPlane = 60;
    });
    screenAlpha& saver = eye.Add<screenAlpha>([&](screenAlpha& made) {
        made.rend = target;
        made.carN = car;
        made.x = width;
        made.y = height;
        made.save = true;
    });
    // Two frames of simulated time, 0.033 s at 60 fps: the target has to be drawn before it is
    // read.
    runner.Wait(2.0 / runner.settings().fps);
    // Has to come before the stage is destroyed, because the saver sits on the camera, a child of
    // the stage.
    std::shared_ptr<engine::Texture> picture = saver.makeSlotImage();
    engine::Destroy(stage);
    if (!picture) return "the camera drew nothing: the script needs \"draw\": true";
    return {};
}

/// In the paint shop: the tab open, the decals placed and the one being edited, as the knobs shaped it.
void PaintReport(Json& report) {
    paintManager* shop = paintManager::instance.Get();
    if (!shop) return;
    Json paint = {{"tab", static_cast<int>(PaintUiController::GetPaintType())}};
    DecalPaint* editor = shop->_decalPaint.Get();
    DecalStack* stack = editor ? editor->Stack() : nullptr;
    if (stack) {
        paint["decals"] = stack->Decals().size();
        paint["focused"] = editor->Focused();
        // With no decal being edited, `decal` is left out while `decals` and `focused` stay.
        if (const painter::Decal* edited = stack->Current())
            paint["decal"] = {{"angle", edited->angle},
                              {"radius", edited->radius},
                              {"width", edited->scale.x},
                              {"height", edited->scale.y},
                              {"position", {edited->position.x, edited->position.y, edited->position.z}}};
    }
    report["paint"] = paint;
}

}  // namespace

void AddGarageSteps() {
    Runner::AddStep("carPicture", Takes::Object, CarPicture);
    Runner::AddField(PaintReport);
}

}  // namespace playtest
