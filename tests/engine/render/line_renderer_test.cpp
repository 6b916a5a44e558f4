// Lines drawn as camera-facing ribbons, their colour gradients, and rays through a camera's picture.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
class LineRendererTest : public testing_support::EngineTest {
protected:
    /// A camera at (1, 2, 3) looking along +x, on a 1280 x 720 screen.
    static Camera& EyeAlongX() {
        // The ray tests count pixels on this screen, so (640, 360) is its centre and a mirrored x
        // is 1280 - x.
        Screen::SetSize(1280, 720);
        Object& eye = NewObject("eye");
        eye.SetPosition({1, 2, 3});
        eye.SetEulerAngles({0, 90, 0});
        return eye.Add<Camera>();
    }
};
}  // namespace

TEST(ColourGradient, BlendsBetweenKeysAndHoldsBeyondThem) {
    const ColourGradient none;
    EXPECT_EQ(none.Evaluate(0.3f), Vec4(1));
    // Colour and alpha keys are separate lists with their own times, so each is blended on its own
    // and neither needs a key where the other has one.
    const ColourGradient gradient{.colours = {{{1, 0, 0}, 0.2f}, {{0, 0, 1}, 0.6f}}, .alphas = {{0, 0}, {1, 1}}};
    struct Case {
        float time;
        Vec4 expected;
    };
    // Time 0.4 is halfway from 0.2 to 0.6, so red and blue mix half and half, while alpha, running
    // from 0 to 1, is 0.4. Time 0 comes before the first colour key and keeps red; time 1 lies
    // past the last and keeps blue.
    const Case cases[] = {{0, {1, 0, 0, 0}}, {0.2f, {1, 0, 0, 0.2f}}, {0.4f, {0.5f, 0, 0.5f, 0.4f}}, {1, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        const Vec4 got = gradient.Evaluate(c.time);
        for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(got[channel], c.expected[channel], 1e-5f) << c.time;
    }
}

TEST_F(LineRendererTest, AStripHasTwoVerticesAPointAcrossTheViewAndItsWidthsTaper) {
    Object& eye = NewObject("eye");
    // The camera is not turned, so it looks along +z, the way the line runs. The ribbon has to
    // spread across the direction from the eye to each point, since the camera's forward axis
    // gives no sideways here.
    eye.SetPosition({0, 10, 0});
    eye.Add<Camera>();
    Object& holder = NewObject("line");
    LineRenderer& line = holder.Add<LineRenderer>([](LineRenderer& made) {
        made.positions = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
        made.startWidth = 0.2f;
        made.endWidth = 0.1f;
        made.textureScale = {4, 1};
        made.textureOffset = {0.5f, 0};
    });
    Loop::Frame(kFrame);
    const Mesh& strip = line.Strip();
    ASSERT_EQ(strip.positions.size(), 6u);
    EXPECT_EQ(strip.subMeshes[0].size(), 12u);  // two quads
    // Seen from above, a line along z spreads along x.
    EXPECT_NEAR(glm::length(strip.positions[1] - strip.positions[0]), 0.2f, 1e-5f);
    EXPECT_NEAR(glm::length(strip.positions[5] - strip.positions[4]), 0.1f, 1e-5f);
    EXPECT_NEAR(std::fabs(strip.positions[1].x - strip.positions[0].x), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(strip.uvs[0].x, 0.5f);
    // u runs from 0 to 1 over the whole line before scale and offset: 1 * 4 + 0.5 = 4.5 at the
    // last point's vertices, 4 and 5.
    EXPECT_FLOAT_EQ(strip.uvs[4].x, 4.5f);

    line.positions = {{0, 0, 0}};  // one point draws nothing
    Loop::Frame(kFrame);
    EXPECT_TRUE(line.Strip().positions.empty());
}

TEST_F(LineRendererTest, LocalPointsFollowTheirObject) {
    Object& holder = NewObject("line");
    holder.SetPosition({5, 0, 0});
    LineRenderer& line = holder.Add<LineRenderer>([](LineRenderer& made) {
        made.useWorldSpace = false;
        made.positions = {{0, 0, 0}, {0, 0, 1}};
    });
    Loop::Frame(kFrame);
    // The strip is in the object's own space here; had it held world points, moving it again would
    // give x = 10. Averaging the two edge vertices cancels the width.
    const Vec3 drawn = holder.TransformPoint((line.Strip().positions[0] + line.Strip().positions[1]) * 0.5f);
    EXPECT_NEAR(drawn.x, 5, 1e-4f);
}

TEST_F(LineRendererTest, ARayThroughThePictureCentreRunsAlongTheView) {
    Camera& camera = EyeAlongX();
    Object& eye = camera.Owner();
    Vec3 origin, direction;
    camera.ScreenRay({640, 360}, origin, direction);
    EXPECT_NEAR(direction.x, 1, 1e-4f);
    EXPECT_NEAR(glm::length(origin - eye.Position()), camera.nearPlane, 1e-3f);
    camera.ScreenRay({640, 720}, origin, direction);  // the top edge: half the field of view up
    // asin of the y part is the elevation angle only because the direction has unit length.
    EXPECT_NEAR(glm::degrees(std::asin(direction.y)), camera.fieldOfView / 2, 0.05f);
}

TEST_F(LineRendererTest, AWorldPointProjectsToThePixelWhoseRayMeetsItAndBehindTheEyeComesOutMirrored) {
    Camera& camera = EyeAlongX();
    Object& eye = camera.Owner();
    Vec3 origin, direction;
    camera.ScreenRay({1000, 200}, origin, direction);
    const Vec3 ahead = origin + direction * 30.0f;
    const Vec3 seen = camera.WorldToScreenPoint(ahead);
    EXPECT_NEAR(seen.x, 1000, 0.05f);
    EXPECT_NEAR(seen.y, 200, 0.05f);
    EXPECT_NEAR(seen.z, ahead.x - 1, 1e-3f) << "depth along the view";
    // The same point turned to the back of the eye: its depth along the view negated, its sideways offset kept.
    const Vec3 offset = ahead - eye.Position();
    const Vec3 forward = eye.Forward();
    // Taking away twice the depth along forward turns depth d into d - 2d = -d. Dividing by a
    // negative depth flips the picture about its centre: x 1000 comes out at 280 and y 200 at 520.
    const Vec3 behind = camera.WorldToScreenPoint(eye.Position() + offset - 2 * glm::dot(offset, forward) * forward);
    EXPECT_NEAR(behind.x, 1280 - 1000, 0.05f);
    EXPECT_NEAR(behind.y, 720 - 200, 0.05f);
    EXPECT_NEAR(behind.z, -seen.z, 1e-3f);
}
