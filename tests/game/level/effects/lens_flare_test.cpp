// A light's lens flare: where it lands in the picture, that it shows only while the light is in view and
// unblocked, and how its brightness falls with the camera's distance.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/effects/lens_flare.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class LensFlareTest : public testing_support::EngineTest {
protected:
    // Stands at the origin looking along +z, so lights at positive z are ahead of it and those at
    // negative z behind.
    Camera& MainCamera() {
        Object& eye = NewObject("Main Camera");
        eye.tag = "MainCamera";
        return eye.Add<Camera>([](Camera& camera) { camera.fieldOfView = 60; });
    }
    // Finds what is drawn for a light by name: the light's own name followed by " flare". Gives
    // null when there is no such object or it has no renderer, so a test should check for null
    // before using the result. A flare that is merely hidden is still found, with its renderer
    // disabled.
    static MeshRenderer* Drawn(const char* light) {
        Object* drawn = FindByName(std::string(light) + " flare");
        return drawn ? drawn->Get<MeshRenderer>() : nullptr;
    }
};

}  // namespace

TEST_F(LensFlareTest, ALightIsPlacedInThePictureByItsAngleFromTheViewAndNotAtAllBehindIt) {
    // Half of a 60 degree upright field of view. At depth z the picture reaches z * tanHalf up and
    // z * tanHalf * aspect sideways.
    const float tanHalf = std::tan(glm::radians(30.0f)), aspect = 16.0f / 9;
    const Vec3 eye(0), forward(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
    struct Case {
        Vec3 light;
        bool seen;
        // Runs from -1 to 1 across the picture, with 0 at the centre, x to the right and y up. The
        // fourth case, at depth 4, lies 2 of 4 half-widths right and 1 of 4 half-heights down:
        // (0.5, -0.25).
        Vec2 onPicture;
    } cases[] = {
        {{0, 0, 10}, true, {0, 0}},
        {{0, 10 * tanHalf, 10}, true, {0, 1}},           // on the top edge
        {{-5 * tanHalf * aspect, 0, 5}, true, {-1, 0}},  // on the left edge
        {{2 * tanHalf * aspect, -tanHalf, 4}, true, {0.5f, -0.25f}},
        {{0, 0, -10}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        Vec2 at(0);
        EXPECT_EQ(LensFlare::Project(c.light, eye, forward, right, up, tanHalf, aspect, at), c.seen);
        // A light behind the eye has no place in the picture, so only the return value counts for
        // it.
        if (c.seen) {
            EXPECT_NEAR(at.x, c.onPicture.x, 1e-4f);
            EXPECT_NEAR(at.y, c.onPicture.y, 1e-4f);
        }
    }
}

TEST_F(LensFlareTest, AFlareShowsWhileItsLightIsInViewAndFadesBehindAWallOrOutOfView) {
    MainCamera();
    Object& light = NewObject("lamp");
    light.SetPosition({1, 1, 20});
    LensFlare& flare = light.Add<LensFlare>([](LensFlare& made) {
        made.elements = {{.along = 0, .size = 0.05f}, {.along = 1.5f, .size = 0.02f}};
    });
    Frames(12, kFrame);  // 0.2 s: more than the fade
    EXPECT_FLOAT_EQ(flare.Shown(), 1);
    ASSERT_NE(Drawn("lamp"), nullptr);
    EXPECT_TRUE(Drawn("lamp")->Enabled());
    // Two elements of four corners each.
    EXPECT_EQ(Drawn("lamp")->mesh->VertexCount(), 8);

    Object& wall = NewObject("wall");
    // The line from the camera to the lamp at (1, 1, 20) crosses z = 10 at (0.5, 0.5), well inside
    // the 10 m square wall.
    wall.SetPosition({0, 0, 10});
    wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({10, 10, 1}); });
    Frames(12, kFrame);
    EXPECT_FLOAT_EQ(flare.Shown(), 0);
    EXPECT_FALSE(Drawn("lamp")->Enabled());

    Destroy(wall);
    Frames(12, kFrame);
    // The flare must be back in full before the lamp moves, so that the next hiding is due to the
    // lamp being behind the camera and not to the wall.
    EXPECT_FLOAT_EQ(flare.Shown(), 1);
    light.SetPosition({0, 0, -20});  // behind the camera
    Frames(12, kFrame);
    EXPECT_FALSE(Drawn("lamp")->Enabled());
    light.SetActive(false);
    EXPECT_FALSE(Drawn("lamp")->Enabled());
}

TEST_F(LensFlareTest, AFlareIsBrightestNearTheCameraAndDimmestFromItsFarDistanceOn) {
    Camera& camera = MainCamera();
    Object& light = NewObject("lamp");
    LensFlare& flare = light.Add<LensFlare>();
    LensFlareReduceBrightByDistance& dimmer = light.Add<LensFlareReduceBrightByDistance>();
    struct Case {
        // Brightness falls in a straight line from 2.4 to 1.6 over 128 m, then stays there: at 64
        // m it is 2.4 - 0.8 * 64 / 128 = 2.0.
        float distance, brightness;
    } cases[] = {{0, 2.4f}, {64, 2.0f}, {128, 1.6f}, {200, 1.6f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(dimmer.BrightnessAt(c.distance), c.brightness, 1e-5f);
        // The lamp stays at the origin, so backing the camera off along z makes the distance
        // exactly the case's.
        camera.Place().SetPosition({0, 0, -c.distance});
        Frames(1, kFrame);
        EXPECT_NEAR(flare.brightness, c.brightness, 1e-5f);
    }
}

TEST_F(LensFlareTest, ADimmerWithoutAMainCameraSaysSoAndStaysIdle) {
    // Two frames run below but just one error is allowed, so the dimmer must not repeat its
    // complaint each frame.
    testing_support::ExpectErrors(1);
    Object& light = NewObject("lamp");
    LensFlare& flare = light.Add<LensFlare>();
    light.Add<LensFlareReduceBrightByDistance>();
    Frames(2, kFrame);
    // The flare keeps its default brightness, since an idle dimmer writes nothing to it.
    EXPECT_FLOAT_EQ(flare.brightness, 1);
}
