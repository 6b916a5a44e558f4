// The race's bot pointer, the checkpoint marker and the checkpoint's fading sign, on a 1000 x 500 screen of one
// canvas unit per pixel with a camera at the origin looking along +Z.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/markers/bot_marker.h"
#include "game/hud/markers/checkpoint_alpha.h"
#include "game/hud/markers/checkpoint_marker.h"
#include "game/hud/markers/marker_math.h"
#include "game/hud/markers/marker_views.h"
#include "support/ui_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Shared set-up: a camera at the origin and a canvas where one unit is one pixel, so expected
// positions can be worked out straight from the camera's projection.
class MarkersTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Object& eye = NewObject("eye");
        eye.Add<Camera>();
        camera = eye.Get<Camera>();
        canvas = &PixelCanvas();
    }
    /// Frames enough for the layout to have placed everything and a physics step to have run after it.
    static void Settle() { Frames(4, kFrame); }
    /// Where the camera shows a world point, as a point from the screen's centre.
    Vec2 FromCentre(Vec3 world) const { return Vec2(camera->WorldToScreenPoint(world)) - Vec2(500, 250); }

    Object& Bot(const char* name, Vec3 at) {
        Object& bot = NewObject(name);
        bot.SetPosition(at);
        return bot;
    }

    /// A pointer held inside a 800 x 400 area centred on the screen, with its arrow and read-out.
    BotMarker& Pointer() {
        Object& area = NewObject("Holder", canvas);
        // Centred and 800 x 400, so the pointer's position is limited to x from -400 to 400 and y
        // from -200 to 200, well inside the screen.
        area.Add<RectTransform>().Pin({0.5f, 0.5f}, {800, 400});
        Object& moving = NewObject("Pointer", &area);
        moving.Add<RectTransform>().Pin({0.5f, 0.5f}, {60, 60});
        Object& arrow = NewObject("Arrow", &moving);
        arrow.Add<RectTransform>().Pin({0.5f, 0.5f}, {30, 30});
        Object& icon = NewObject("Icon", &moving);
        icon.Add<RectTransform>();
        Text& glyph = icon.Add<Text>();
        Object& readout = NewObject("Distance", &moving);
        readout.Add<RectTransform>();
        Text& metres = readout.Add<Text>();
        return area.Add<BotMarker>([&](BotMarker& m) {
            m._icons = {"flag", "navigation", "sports_score"};
            m.holder = area.Get<RectTransform>();
            m.pointer = moving.Get<RectTransform>();
            m.pointerArrow = arrow.Get<RectTransform>();
            m._iconImage = &glyph;
            m.distanceText = &metres;
        });
    }

    Camera* camera = nullptr;
    Object* canvas = nullptr;
};

}  // namespace

TEST(MarkerText, DistancesAreWholeMetresInGroupsOfThree) {
    const struct {
        double metres;
        const char* text;
    } cases[] = {{0, "0"}, {0.49, "0"}, {999.5, "1,000"}, {12345.4, "12,345"}, {1234567, "1,234,567"}};
    // Rounding comes before grouping: 999.5 becomes 1000 and only then gets its comma, while 0.49
    // drops to 0.
    for (const auto& c : cases) EXPECT_EQ(markers::GroupedWhole(c.metres), c.text) << c.metres;
}

TEST_F(MarkersTest, ThePointerFollowsTheLeaderAndItsArrowPointsAtIt) {
    BotMarker& marker = Pointer();
    Object& player = Bot("player", {0, 0, -2});
    Object& behind = Bot("trailing", {-3, 0, 20});
    Object& leader = Bot("leader", {6, 1, 40});
    // The leader is second in the list, so taking the first entry would fail. It leads by its
    // greater z, 40 against 20.
    marker.Initialize({&behind, &leader}, &player);
    Settle();
    EXPECT_EQ(marker.GetTrackedOpponent(), &leader);

    const RectTransform& pointer = *marker.pointer;
    const Vec2 wanted = FromCentre(leader.Position());
    EXPECT_NEAR(pointer.anchoredPosition.x, wanted.x, 0.01f);
    EXPECT_NEAR(pointer.anchoredPosition.y, wanted.y, 0.01f);
    EXPECT_EQ(marker.pointerArrow->anchoredPosition, Vec2(0, -72)) << "under the pointer: the bot is right there";
    // Measured from the player at z = -2, not from the camera at the origin, hence 42 along z
    // instead of 40.
    EXPECT_EQ(marker.distanceText->text, "42 m") << "sqrt(36 + 1 + 42^2) = 42.44";
    EXPECT_NE(marker._iconImage->text, "flag") << "the first icon is never chosen";
    EXPECT_FALSE(marker._iconImage->text.empty());
}

TEST_F(MarkersTest, APointerHeldAtTheEdgeAimsItsArrowAtTheBotBeyondIt) {
    BotMarker& marker = Pointer();
    Object& player = Bot("player", {0, 0, 0});
    Object& far = Bot("far right", {40, 0, 10});  // well off the right of the screen
    marker.Initialize({&far}, &player);
    Settle();
    const Vec2 placed = marker.pointer->anchoredPosition;
    const Vec2 wanted = FromCentre(far.Position());
    EXPECT_EQ(placed.x, 400) << "held at the holder's right edge";
    EXPECT_NEAR(placed.y, wanted.y, 0.01f);
    const Vec2 arrow = marker.pointerArrow->anchoredPosition;
    // The arrow sits 72 units from the pointer's centre, along the line to the bot. Here the bot
    // is at the camera's height, so that line is (1, 0) and the arrow lands at (72, 0).
    const Vec2 toward = glm::normalize(wanted - placed);
    EXPECT_NEAR(arrow.x, toward.x * 72, 0.01f);
    EXPECT_NEAR(arrow.y, toward.y * 72, 0.01f);
    // An unturned arrow points down, so a quarter turn counter-clockwise makes it point right.
    EXPECT_NEAR(marker.pointerArrow->Owner().EulerAngles().z, 90, 0.01f) << "counter-clockwise from down";
}

TEST_F(MarkersTest, ABotBehindTheCameraPutsThePointerOnTheMirroredSide) {
    BotMarker& marker = Pointer();
    Object& player = Bot("player", {0, 0, 0});
    Object& bot = Bot("behind", {2, 0.5f, -10});
    marker.Initialize({&bot}, &player);
    Settle();
    const Vec2 projected = FromCentre(bot.Position());
    const Vec2 placed = marker.pointer->anchoredPosition;
    // Behind the camera the division by a negative depth flips both axes. The bot at x = 2, z =
    // -10 projects to the left of centre, and negating the result puts the pointer back on the
    // right, where the bot is.
    EXPECT_NEAR(placed.x, -projected.x, 0.01f);
    EXPECT_NEAR(placed.y, -projected.y, 0.01f);
    EXPECT_GT(placed.x, 0) << "the bot is to the right behind";
}

TEST_F(MarkersTest, OnEqualZTheEarlierBotLeadsAndWithEveryBotGoneThePointerStays) {
    BotMarker& marker = Pointer();
    Object& player = Bot("player", {0, 0, 0});
    Object& first = Bot("first", {-4, 0, 30});
    Object& second = Bot("second", {4, 0, 30});
    marker.Initialize({&first, &second}, &player);
    // Read before any frame has run, so the leader is already known after Initialize. Both bots
    // are at z = 30, and the tie goes to the one listed first.
    EXPECT_EQ(marker.GetTrackedOpponent(), &first);
    Settle();
    const Vec2 held = marker.pointer->anchoredPosition;
    Destroy(first);
    Destroy(second);
    // The frame lets the destroyed bots go, after which the marker must cope with a list that has
    // nobody left to track.
    Loop::Frame(kFrame);
    EXPECT_EQ(marker.GetTrackedOpponent(), nullptr);
    // The player moves so that an update still working from old data would have something new to
    // react to; the pointer must stay where it was.
    player.SetPosition({0, 0, 50});
    Loop::Frame(kFrame);
    EXPECT_EQ(marker.pointer->anchoredPosition, held);
}

TEST_F(MarkersTest, AMarkerWithTooFewIconsOrNoPartsIsToldAndGoesOn) {
    BotMarker& marker = Pointer();
    marker._icons = {"flag"};
    Object& player = Bot("player", {0, 0, 0});
    Object& bot = Bot("bot", {0, 0, 10});
    marker.Initialize({&bot}, &player);
    // With a single icon there is no other to choose from, so the first one, otherwise left out,
    // is used.
    EXPECT_EQ(marker._iconImage->text, "flag");
    marker.pointer = nullptr;
    Settle();
    BotMarkerView& view = NewObject("view").Add<BotMarkerView>();
    view.Initialize({}, nullptr);
    // Three faults are set up: one icon only, a missing pointer, and a view without a marker.
    // Settle runs four frames, so a total of three also means that the missing pointer is not
    // reported on every frame.
    EXPECT_EQ(testing_support::WarningLines().size(), 3u);
}

namespace {

/// A marker moving in a full-screen rectangle, its image on the moving part.
CheckpointMarker& Checkpoint(Object& canvas, Transform& target) {
    Object& area = NewObject("CheckpointMarker", &canvas);
    area.Add<RectTransform>().Stretch();
    Object& moving = NewObject("Marker", &area);
    moving.Add<RectTransform>().Pin({0.5f, 0.5f}, {40, 40});
    Image& image = moving.Add<Image>();
    Object& readout = NewObject("Distance", &moving);
    readout.Add<RectTransform>();
    Text& metres = readout.Add<Text>();
    return area.Add<CheckpointMarker>([&](CheckpointMarker& m) {
        m.markerRoot = moving.Get<RectTransform>();
        m.markerImage = &image;
        m.target = &target;
        m.distanceText = &metres;
        // Red is the default and green the colour for a target ahead, so a test can read from the
        // image which case the marker chose.
        m.ForwardDifferentColorMarker = true;
        m._markerDefaultColor = {1, 0, 0, 1};
        m._markerForwardColor = {0, 1, 0, 1};
    });
}

}  // namespace

TEST_F(MarkersTest, TheCheckpointMarkerSitsOnItsTargetAndIsHeldInsideTheEdges) {
    Object& goal = Bot("goal", {3, 1, 20});
    CheckpointMarker& marker = Checkpoint(*canvas, goal);
    Settle();
    const RectTransform& moving = *marker.markerRoot;
    const Vec2 wanted = FromCentre(goal.Position());
    EXPECT_NEAR(moving.anchoredPosition.x, wanted.x, 0.01f);
    EXPECT_NEAR(moving.anchoredPosition.y, wanted.y, 0.01f);
    EXPECT_EQ(marker.markerImage->color, Vec4(0, 1, 0, 1)) << "ahead and on screen";

    goal.SetPosition({0, 300, 20});  // far above the view
    Loop::Frame(kFrame);
    // The result is 180: 250 is half the screen's height, 50 the margin and 20 half of the 40-unit
    // marker, so the whole image stays visible and not just its centre.
    EXPECT_EQ(moving.anchoredPosition.y, 250 - 50 - 20) << "half the screen less the margin and half the marker";
    EXPECT_EQ(marker.markerImage->color, Vec4(1, 0, 0, 1)) << "off screen";
}

TEST_F(MarkersTest, ATargetBehindTheCameraTakesTheDefaultColourEvenWhereItsMirrorIsOnScreen) {
    Object& goal = Bot("goal", {1, 0.5f, -20});
    CheckpointMarker& marker = Checkpoint(*canvas, goal);
    Settle();
    const Vec3 seen = camera->WorldToScreenPoint(goal.Position());
    ASSERT_LT(seen.z, 0);
    // Mirrors the point through the screen's centre, (x, y) to (1000 - x, 500 - y), and then
    // counts from the centre. This equals negating the centred position.
    const Vec2 mirrored = Vec2(1000 - seen.x, 500 - seen.y) - Vec2(500, 250);
    EXPECT_NEAR(marker.markerRoot->anchoredPosition.x, mirrored.x, 0.01f);
    EXPECT_NEAR(marker.markerRoot->anchoredPosition.y, mirrored.y, 0.01f);
    // The mirrored point may lie well inside the screen, so being on screen is not enough for the
    // forward colour: the target must also have positive depth.
    EXPECT_EQ(marker.markerImage->color, Vec4(1, 0, 0, 1));
}

TEST_F(MarkersTest, TheCheckpointImageTurnsTowardItsTargetAtItsRate) {
    Object& goal = Bot("goal", {0, 300, 20});  // straight above: held at the top edge, turned up, to 90 degrees
    CheckpointMarker& marker = Checkpoint(*canvas, goal);
    // 6 per second times 1/60 second is 0.1, so each frame leaves nine tenths of the remaining
    // angle. After 120 frames 90 * 0.9^120 is about 0.0003 degrees, far inside the tolerance of
    // 0.1 checked at the end.
    marker.rotationSpeed = 6;  // a tenth of the way each frame
    Loop::Frame(kFrame);
    Transform& image = marker.markerImage->Owner();
    float last = 0;
    for (int i = 0; i < 120; ++i) {
        Loop::Frame(kFrame);
        const float now = image.EulerAngles().z;
        // The angle may only grow, which rules out overshooting or turning the long way round; the
        // small allowance is for rounding.
        EXPECT_GE(now, last - 1e-3f);
        last = now;
    }
    EXPECT_NEAR(last, 90, 0.1f);
}

TEST_F(MarkersTest, ACheckpointMarkerWithoutATargetHidesUntilShownAgain) {
    Object& goal = Bot("goal", {0, 0, 20});
    CheckpointMarker& marker = Checkpoint(*canvas, goal);
    CheckpointMarkerView& view =
        marker.Owner().Add<CheckpointMarkerView>([&](CheckpointMarkerView& v) { v._marker = &marker; });
    Loop::Frame(kFrame);
    // Taking the target away does not hide the marker by itself; the check comes after the next
    // frame.
    view.UpdateMarker(nullptr);
    Loop::Frame(kFrame);
    EXPECT_FALSE(marker.Owner().ActiveSelf());
    view.UpdateMarker(&goal);
    // Show is needed as well as a new target, since the marker's object was switched off.
    view.Show();
    Loop::Frame(kFrame);
    EXPECT_TRUE(marker.Owner().ActiveSelf());
    view.UpdateMarker(nullptr);
    Loop::Frame(kFrame);
    EXPECT_FALSE(marker.Owner().ActiveSelf()) << "hides again after being shown";
    // The flag passed to Initialize decides whether the marker uses its separate forward colour.
    view.Initialize(false);
    EXPECT_FALSE(marker.ForwardDifferentColorMarker);
}

TEST_F(MarkersTest, TheCheckpointDistanceReadsWholeMetresFromThePlayersCar) {
    Object& goal = Bot("goal", {0, 0, 20});
    CheckpointMarker& marker = Checkpoint(*canvas, goal);
    Loop::Frame(kFrame);
    EXPECT_EQ(marker.distanceText->text, "") << "no car yet";
    // The fixture has no player's car, so the text stays empty and one warning is logged.
    EXPECT_EQ(testing_support::WarningLines().size(), 1u);
}

TEST(CheckpointFader, NothingAtTheCheckpointFullFrom112AndAHalfTo150AndNothingBeyond) {
    const struct {
        float metres, alpha;
    } cases[] = {{0, 0}, {45, 45.0f / 315}, {90, 0.5f}, {112.5f, 1}, {130, 1}, {150, 1}, {150.01f, 0}, {400, 0}};
    // The alpha is d / (3 * 150 - 3 * d), held at 1. At 45 m that is 45 / 315, at 90 m 90 / 180 =
    // 0.5, and at 112.5 m 112.5 / 112.5 = 1. At exactly 150 m the divisor is 0 and the result must
    // still be 1; just beyond, it drops to 0 with no fade.
    for (const auto& c : cases) EXPECT_NEAR(checkpointAlpha::AlphaAt(c.metres, 3, 150), c.alpha, 1e-5f) << c.metres;
}

TEST_F(MarkersTest, TheFaderTintsEverySignAndItsGlowByTheCarsDistance) {
    Object& sign = NewObject("checkpoint");
    sign.SetPosition({0, 0, 90});
    std::vector<MeshRenderer*> signs;
    for (const char* name : {"arrow", "post"}) {
        MeshRenderer& drawn = NewObject(name, &sign).Add<MeshRenderer>();
        // Each sign gets a colour with three different channels, so the checks can tell that the
        // fader changes the alpha and keeps the rest.
        drawn.OwnMaterial().SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
        signs.push_back(&drawn);
    }
    // The glow is a separate material handed to the fader, not one of the signs' own, and its
    // colour goes by another name, _TintColor.
    auto glow = std::make_shared<Material>("standard");
    Object& car = Bot("car", {0, 0, 0});
    checkpointAlpha& fader = sign.Add<checkpointAlpha>([&](checkpointAlpha& f) {
        f.mat = glow;
        f.tintColor = {1, 1, 0, 1};
        f.car = &car;
    });
    Loop::Frame(kFrame);
    EXPECT_NEAR(fader.a, 0.5f, 1e-5f) << "90 m: 90 / (450 - 270)";
    for (MeshRenderer* drawn : signs) {
        const Vec4 colour = drawn->OwnMaterial().GetColor("_Color");
        EXPECT_NEAR(colour.x, 0.2f, 1e-5f);
        EXPECT_NEAR(colour.w, 0.5f, 1e-5f);
    }
    // The glow is kept much fainter than the signs: 0.5 * 0.22 = 0.11.
    EXPECT_NEAR(glow->GetColor("_TintColor").w, 0.5f * 0.22f, 1e-5f);
    // With the car right at the sign the distance is 0, so the alpha is exactly 0 and can be
    // compared without a tolerance.
    car.SetPosition({0, 0, 90});
    Loop::Frame(kFrame);
    EXPECT_EQ(fader.a, 0);
}
