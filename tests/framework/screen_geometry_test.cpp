// Screen geometry: the main camera's view, pinning to its edges, fitting a camera to the screen's shape, turning
// screens, the safe area and the spinner.

#include <cmath>

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/framework_test.h"
#include "framework/ui/layout/alignment.h"
#include "framework/ui/layout/endless_rotation.h"
#include "framework/ui/layout/get_screen.h"
#include "framework/ui/layout/orientation_monitor.h"
#include "framework/ui/layout/safe_area_alignment.h"
#include "framework/ui/layout/safe_area_container.h"
#include "framework/ui/layout/smart_aspect_ratio.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {
// Length in seconds of one simulated frame, handed to Frames in the tests that let time pass.
constexpr double kFrame = 0.02;
}

// Each test starts on a 200 by 100 screen. A FlatCamera of size 5 then sees 20 by 10 units, so ten
// pixels make one unit, which the expected positions below rely on.
class ScreenGeometryTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Screen::SetSize(200, 100);
    }
    // The screen size, the safe area and the rotation switch are static and outlive a test. They
    // are put back here before the base fixture tears down, or the next test would inherit a notch
    // or a turned screen.
    void TearDown() override {
        ScreenPlatform::SetSafeArea(std::nullopt);
        ScreenPlatform::SetCanRotate(false);
        engine::Screen::SetSize(1280, 720);
        FrameworkTest::TearDown();
    }
    /// A flat view centred on the origin, five units from its middle to its top.
    static engine::Camera& FlatCamera(const char* name = "Cam") {
        return engine::NewObject(name).Add<engine::Camera>([](engine::Camera& made) { made.orthographicSize = 5; });
    }
};

TEST_F(ScreenGeometryTest, TheMainCameraIsTheTaggedOneThenTheOneSoNamedThenAny) {
    EXPECT_EQ(GetScreen::FindCamera(), nullptr);
    FlatCamera("Cam");
    engine::Camera& named = FlatCamera("Main Camera");
    // Cam was made first, so this shows that the name Main Camera beats the order of creation.
    EXPECT_EQ(GetScreen::FindCamera(), &named);
    engine::Camera& tagged = FlatCamera("Eye");
    // The tag is set after the camera exists and still wins over the name, so the lookup must not
    // keep the earlier answer.
    tagged.Owner().tag = "MainCamera";
    EXPECT_EQ(GetScreen::FindCamera(), &tagged);
    // Aspect 2, size 5: the view spans -10..10 by -5..5.
    EXPECT_FLOAT_EQ(GetScreen::Left(), -10);
    EXPECT_FLOAT_EQ(GetScreen::Top(), 5);
    EXPECT_FLOAT_EQ(GetScreen::Width(), 20);
    // Pixel 150 of 200 is three quarters across, -10 + 0.75 * 20 = 5. Pixel 25 of 100 is a quarter
    // of the way up, -5 + 0.25 * 10 = -2.5.
    engine::Vec3 world = GetScreen::ScreenToWorldPoint({150, 25, 0});
    EXPECT_FLOAT_EQ(world.x, 5);
    EXPECT_FLOAT_EQ(world.y, -2.5f);
    engine::Vec3 back = GetScreen::WorldToScreenPoint(world);
    EXPECT_FLOAT_EQ(back.x, 150);
    EXPECT_FLOAT_EQ(back.y, 25);
    ExpectErrors(0);
}

TEST_F(ScreenGeometryTest, PinningToAnEdgeOrRelativeToTheCentreAndBack) {
    FlatCamera();
    engine::Object& marker = engine::NewObject("Marker");
    marker.SetPosition({3, 3, 7});
    // The offsets are world units from the chosen edge, and minus moves left or down. Right edge
    // 10 - 1 = 9 and top edge 5 - 1 = 4, while the depth of 7 is left as it was.
    Alignment& pin = marker.Add<Alignment>([](Alignment& made) {
        made.hAlign = hAlignment::right;
        made.vAlign = vAlignment::top;
        made.xOffset = -1;
        made.yOffset = -1;
    });
    EXPECT_EQ(marker.Position(), engine::Vec3(9, 4, 7));
    // Rewrites the offsets from the marker's present place as shares of the half view measured
    // from its centre: 9 / 10 = 0.9 and 4 / 5 = 0.8. The old edge offsets of -1 are overwritten.
    pin.GetRelativePosition();
    EXPECT_FLOAT_EQ(pin.xOffset, 0.9f);
    EXPECT_FLOAT_EQ(pin.yOffset, 0.8f);
    engine::Screen::SetSize(100, 100);  // a square screen: the view narrows to -5..5
    // The same shares are applied to the new view: 0.9 * 5 = 4.5 across. The height of the view
    // has not changed, so 0.8 * 5 = 4 as before.
    pin.SetAlignment();
    EXPECT_FLOAT_EQ(marker.Position().x, 4.5f);
    EXPECT_FLOAT_EQ(marker.Position().y, 4);

    // The safe area's twin pins to the safe part of the screen, here its left half's bottom.
    ScreenPlatform::SetSafeArea(engine::Rect{{0, 0}, {50, 100}});
    engine::Object& badge = engine::NewObject("Badge");
    badge.Add<SafeAreaAlignment>([](SafeAreaAlignment& made) {
        made.hAlign = hAlignment::right;
        made.vAlign = vAlignment::bottom;
    });
    EXPECT_FLOAT_EQ(badge.Position().x, 0);
    EXPECT_FLOAT_EQ(badge.Position().y, -5);
    // The reverse question: which offset would put a point at this place. From the left edge, -2 -
    // (-5) = 3. With no vertical alignment the second offset is 0, although the point is at height
    // 1.
    engine::Vec2 offsets = SafeAreaAlignment::CalculateOffsetForPosition(*GetScreen::FindCamera(), hAlignment::left,
                                                                         vAlignment::none, {-2, 1, 0});
    EXPECT_EQ(offsets, engine::Vec2(3, 0));
    ExpectErrors(0);
}

TEST_F(ScreenGeometryTest, ACameraIsFittedToTheScreenByTheFirstMatchingRatioOfItsTable) {
    SmartAspectRatio fit;
    struct Case {
        const char* screen;
        float width, height;
        bool changed, keep;
        float expected;
    };
    constexpr float kSize = 5;
    // A row that expects no change must return no size at all. 16:9 does so and leaves keep true,
    // while 5:4 also returns nothing but clears keep, so the flag is what tells the two apart.
    for (Case c :
         {Case{"16:9", 1920, 1080, false, true, kSize},
          Case{"4:3, half", 1024, 768, true, false, SmartAspectRatio::SizeForAspect(kSize, 4.0f / 3, 1, 16.0f / 9)},
          Case{"16:10, full", 1680, 1050, true, false, SmartAspectRatio::SizeForAspect(kSize, 1.6f, 2, 16.0f / 9)},
          Case{"19.5:9, as 13:6", 2340, 1080, true, false,
               SmartAspectRatio::SizeForAspect(kSize, 2340.0f / 1080, 1, 16.0f / 9)},
          Case{"5:4, none", 1280, 1024, false, false, kSize}}) {
        SCOPED_TRACE(c.screen);
        // Starts as true for each row, so a false afterwards can only have been written by Fit.
        bool keep = true;
        std::optional<float> size = fit.Fit(c.width, c.height, c.width / c.height, kSize, keep);
        EXPECT_EQ(size.has_value(), c.changed);
        EXPECT_EQ(keep, c.keep);
        EXPECT_FLOAT_EQ(size.value_or(kSize), c.expected);
    }
    // Full correction keeps the default ratio's width: 16:10 at size 5 shows 16/9 × 5 either side.
    float full = SmartAspectRatio::SizeForAspect(kSize, 1.6f, 2, 16.0f / 9);
    // Half the width is size times aspect. The corrected size is about 5.556, and 5.556 * 1.6 =
    // 8.889, the same as 5 * 16 / 9.
    EXPECT_FLOAT_EQ(full * 1.6f, kSize * 16.0f / 9);
}

TEST_F(ScreenGeometryTest, AScreenThatCannotTurnKeepsNoListenerAndOneThatTurnsIsHeard) {
    struct Listener : engine::Component {
        int heard = 0;
        void Turned() { ++heard; }
    };
    Listener& listener = engine::NewObject("Listener").Add<Listener>();
    // With rotation off the request is dropped, not stored for later, which is why Listen has to
    // be called again once rotation is on.
    OrientationMonitor::Listen(&listener, &Listener::Turned);
    EXPECT_EQ(OrientationMonitor::ListenerCount(), 0);
    ScreenPlatform::SetCanRotate(true);
    OrientationMonitor::Listen(&listener, &Listener::Turned);
    EXPECT_TRUE(OrientationMonitor::IsLandscape());
    Frames(2, kFrame);
    engine::Screen::SetSize(100, 200);
    Frames(2, kFrame);
    // One call over four frames: a turn is reported once, not on each frame that the new
    // orientation lasts.
    EXPECT_EQ(listener.heard, 1);
    EXPECT_FALSE(OrientationMonitor::IsLandscape());
    OrientationMonitor::StopListening(&listener, &Listener::Turned);
    // With its last listener gone the monitor switches itself off.
    EXPECT_FALSE(OrientationMonitor::Instance()->Enabled());

    // A component declares the subscription once; it hears while switched on.
    struct Declared : engine::Component {
        int heard = 0;
        void OnCreate() override { Listen(OrientationMonitor::OnOrientationChanged, &Declared::Turned); }
        void Turned() { ++heard; }
    };
    Declared& declared = engine::NewObject("Declared").Add<Declared>();
    engine::Screen::SetSize(200, 100);
    Frames(2, kFrame);
    // The turn to 200 by 100 was heard. The turn back happens while the component is off, so the
    // count stays at 1.
    declared.SetEnabled(false);
    engine::Screen::SetSize(100, 200);
    Frames(2, kFrame);
    EXPECT_EQ(declared.heard, 1);
    ExpectErrors(0);
}

TEST_F(ScreenGeometryTest, TheSafeAreaSetsTheAnchorsAndFollowsItsChanges) {
    engine::Screen::SetSize(1080, 2400);
    // The second pair is the far corner, not a size: 90 / 2400 = 0.0375 and 2340 / 2400 = 0.975.
    // Across, the area fills the screen, so the right anchor is 1.
    ScreenPlatform::SetSafeArea(engine::Rect{{0, 90}, {1080, 2340}});
    engine::Object& panel = engine::NewObject("Panel");
    engine::RectTransform& rect = panel.Add<engine::RectTransform>();
    panel.Add<SafeAreaContainer>();
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.0375f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 0.975f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 1);
    engine::Object& full = engine::NewObject("Full");
    engine::RectTransform& fullRect = full.Add<engine::RectTransform>();
    // With the vertical axis ignored and the area already full width, the anchors cover the whole
    // screen.
    full.Add<SafeAreaContainer>([](SafeAreaContainer& made) { made.ignoreY = true; });
    EXPECT_EQ(fullRect.anchorMin, engine::Vec2(0));
    EXPECT_EQ(fullRect.anchorMax, engine::Vec2(1));

    // Turned: the next frame's anchors follow the new safe area.
    engine::Screen::SetSize(2400, 1080);
    // 120 / 2400 = 0.05 and 2280 / 2400 = 0.95. The inset has moved from the vertical axis to the
    // horizontal one.
    ScreenPlatform::SetSafeArea(engine::Rect{{120, 0}, {2280, 1080}});
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.95f);

    // Without a rectangle: one error, and nothing more.
    engine::NewObject("Plain").Add<SafeAreaContainer>();
    Frames(3, kFrame);
    ExpectErrors(1);
}

TEST_F(ScreenGeometryTest, ASpinnerTurnsByItsStepEveryFrameWhateverTheFrameLasts) {
    engine::Object& spinner = engine::NewObject("Spinner");
    EndlessRotation& spin = spinner.Add<EndlessRotation>();
    spin.SetSpeed({0, 0, 10});
    Frames(3, kFrame);
    // These frames last four times longer yet turn the spinner by the same 10 degrees each, so six
    // frames give 60. Scaled by time, 0.3 seconds would give only 3.
    Frames(3, kFrame * 4);
    EXPECT_NEAR(engine::ToEuler(spinner.LocalRotation()).z, 60, 1e-3f);
    ExpectErrors(0);
}
