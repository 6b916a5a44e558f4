// The menu's camera keeps the showroom car's width in view on a narrow screen, and its framing on a wide one.

#include <gtest/gtest.h>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/shell/menu/menu_camera_framing.h"
#include "support/engine_test.h"

namespace {

constexpr float kFramed = 16.0f / 9, kFieldOfView = 42;  ///< width over height; degrees

TEST(MenuCameraFraming, ANarrowScreenOpensTheViewToTheFramedWidth) {
    struct Case {
        float aspect;
        float degrees;  ///< worked by hand: 2 atan(tan 21 degrees x 16/9 / aspect)
    };
    const Case cases[] = {
        {kFramed, kFieldOfView}, {21.0f / 9, kFieldOfView}, {4.0f / 3, 54.21f},
        {9.0f / 16, 101.00f},    {0, kFieldOfView},         {NAN, kFieldOfView},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(menuCameraFraming::FieldOfViewFor(kFieldOfView, kFramed, c.aspect), c.degrees, 0.02f) << c.aspect;
}

using MenuCameraFramingTest = testing_support::EngineTest;

TEST_F(MenuCameraFramingTest, FollowsTheScreenAsItTurns) {
    engine::Object& eye = engine::NewObject("main camera");
    engine::Camera& camera = eye.Add<engine::Camera>([](engine::Camera& made) { made.fieldOfView = kFieldOfView; });
    eye.Add<menuCameraFraming>([](menuCameraFraming& framing) { framing.fieldOfView = kFieldOfView; });
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    engine::Screen::SetSize(720, 1280);
    engine::Loop::Frame(1.0 / 60);
    EXPECT_NEAR(camera.fieldOfView, 101.00f, 0.02f);
    engine::Screen::SetSize(1280, 720);
    engine::Loop::Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(camera.fieldOfView, kFieldOfView);
    engine::Screen::SetSize(width, height);
}

}  // namespace
