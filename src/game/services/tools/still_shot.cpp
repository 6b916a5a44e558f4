/*
 * Draws the object's camera into an off-screen target and writes the result as a PNG. `save` takes
 * one picture at the size `DrawSize` chooses, while `makeAll` goes through the screen list and
 * waits for each picture before starting the next. Both end in `TakeHiResShot`, which borrows the
 * camera's target for a frame. The sizes travel through the component's own fields, so `makeAll`
 * leaves `res` at the last screen of its list.
 */
#include "game/services/tools/still_shot.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"

namespace {
constexpr const char* kFolder = "StillShot";
// The order the store pages take them in.
constexpr stillShot::screenRes kEveryScreen[] = {
    stillShot::screenRes::android,   stillShot::screenRes::iphone4,   stillShot::screenRes::iphone4_7,
    stillShot::screenRes::iphone5_5, stillShot::screenRes::iphone5_8, stillShot::screenRes::iphone6_1,
    stillShot::screenRes::iphone6_5, stillShot::screenRes::iphone6_3, stillShot::screenRes::iphone6_7,
    stillShot::screenRes::iphone6_9, stillShot::screenRes::ipad9_7,   stillShot::screenRes::ipad10_5,
    stillShot::screenRes::ipad11,    stillShot::screenRes::ipad12_9};
}  // namespace

engine::Vec2 stillShot::SizeOf(screenRes res) {
    // The store's own figures, two of them short of the screens they name: 600 high for the 4-inch phone and
    // 1496 for the 9.7-inch tablet.
    static constexpr engine::Vec2 kSizes[] = {{1920, 1080}, {1136, 600},  {1334, 750},  {2208, 1242}, {2436, 1125},
                                              {2556, 1179}, {2622, 1206}, {2868, 1320}, {2688, 1242}, {2796, 1290},
                                              {2048, 1496}, {2224, 1668}, {2388, 1668}, {2732, 2048}};
    // The enum's value is the row number, so the rows must keep the declaration order of
    // `screenRes`, not the order of `kEveryScreen`: `iphone6_9` is 7 and gives 2868 x 1320.
    const auto index = static_cast<size_t>(res);
    // A value beyond the table, such as a bad cast, falls back to the `android` row.
    return index < std::size(kSizes) ? kSizes[index] : kSizes[0];
}

// `downscale` only rewrites `customRes`; the result is drawn when `customResolution` is on as
// well. For `android` with `m` at 0.5, both switches give 960 x 540, and `downscale` alone still
// gives 1920 x 1080.
engine::Vec2 stillShot::DrawSize() {
    drawRes = SizeOf(res);
    if (downscale) customRes = drawRes * m;
    if (customResolution) drawRes = customRes;
    return drawRes;
}

// A name of "car" at 1920 x 1080 gives "car[1920_1080].png"; two shots with the same name and size
// share one path.
std::string stillShot::PathFor(int width, int height) const {
    return (std::filesystem::path(engine::Files::DataFolder()) / kFolder /
            fmt::format("{}[{}_{}].png", name, width, height))
        .string();
}

void stillShot::save() {
    const engine::Vec2 size = DrawSize();
    StartRoutine(TakeHiResShot(static_cast<int>(size.x), static_cast<int>(size.y)));
}

void stillShot::makeAll() {
    // The component is passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, while captures live in the temporary lambda, which is gone after this statement
    // though the routine is still waiting.
    StartRoutine([](stillShot* self) -> engine::Routine {
        for (screenRes each : kEveryScreen) {
            self->res = each;
            const engine::Vec2 size = self->DrawSize();
            co_await self->TakeHiResShot(static_cast<int>(size.x), static_cast<int>(size.y));
        }
    }(this));
}

engine::Routine stillShot::TakeHiResShot(int width, int height) {
    engine::Camera* camera = Owner().Get<engine::Camera>();
    if (!camera || width <= 0 || height <= 0) {
        engine::Log::Error("A still shot needs a camera on its object and a size, not {} x {}", width, height);
        co_return;
    }
    const std::shared_ptr<engine::RenderTarget> previous = camera->target;
    auto target = std::make_shared<engine::RenderTarget>(width, height);
    camera->target = target;
    // The camera draws into the target during this frame, so the picture is read only after the
    // frame has ended.
    co_await engine::EndOfFrame();
    // Puts the old target back only if ours is still set, so that a target someone else assigned
    // during the wait is kept.
    if (camera->target == target) camera->target = previous;
    const std::string path = PathFor(width, height);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (target->SavePng(path)) engine::Log::Info("Took screenshot to: {}", path);
}
