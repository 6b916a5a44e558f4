// The small UI kit the screens build with: a holder that follows its children, a notice that fades away, a
// background fitted to its content, and the little fitting and placing helpers.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/hud/ui/iphone_ui.h"
#include "game/hud/ui/ui_background_height_adjuster.h"
#include "game/hud/ui/ui_helpers.h"
#include "game/hud/ui/ui_vanishing.h"
#include "packages/tween/tweens.h"
#include "support/ui_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Clears up what outlives a single test: running tweens and the global time scale. A test that
// stops time would otherwise leave the following ones paused.
class UiKitTest : public testing_support::UiTest {
protected:
    void TearDown() override {
        // Tweens are ended before the base class tears down, so none is left to write to an object
        // that has gone.
        tween::Tweens::KillAll();
        Time::SetScale(1);
        UiTest::TearDown();
    }
    // Adding 0.5 rounds to the nearest whole frame. Plain truncation could lose one: 0.9 s is 54
    // frames, but the division may come out just below 54.
    static void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
};

}  // namespace

TEST_F(UiKitTest, AHolderIsShownExactlyWhileOneOfItsChildrenIs) {
    Object& holder = NewObject("holder");
    Object& first = NewObject("first", &holder);
    Object& second = NewObject("second", &holder);
    // The watcher sits on an object of its own, outside the holder. If it sat on the holder, it
    // would be switched off along with it and could not bring it back.
    NewObject("watcher").Add<LayoutParentActiveByChildren>(
        [&](LayoutParentActiveByChildren& made) { made._parentToToggle = &holder; });
    Frames(1, kFrame);
    EXPECT_TRUE(holder.ActiveSelf());
    first.SetActive(false);
    Frames(1, kFrame);
    EXPECT_TRUE(holder.ActiveSelf()) << "one child is still shown";
    second.SetActive(false);
    Frames(1, kFrame);
    EXPECT_FALSE(holder.ActiveSelf()) << "every child off: the holder goes after the frame";
    second.SetActive(true);
    Frames(1, kFrame);
    EXPECT_TRUE(holder.ActiveSelf()) << "and comes back once a child is switched on";
}

TEST_F(UiKitTest, ANoticeFadesOnRealTimeSwitchesOffAndStartsFromItsOwnColoursWhenShownAgain) {
    Object& canvas = PixelCanvas();
    Object& notice = Element(canvas, "notice", {0, 0}, {100, 20});
    Image& plate = notice.Add<Image>();
    plate.color = {0.2f, 0.4f, 0.6f, 0.9f};
    Text& words = NewObject("words", &notice).Add<Text>();
    words.color = {1, 1, 1, 1};
    notice.Add<UiVanishing>([&](UiVanishing& made) {
        made._vanishingPause = 1;
        made._vanishingDuration = 2;
        made._graphics = {&plate, &words};
    });
    Time::SetScale(0);  // paused: the notice still fades
    // The pause lasts 1 s and the fade 2 s, so the fade runs from 1 s to 3 s. The three runs reach
    // 0.9 s (before it), 2.1 s (just past the middle) and 4.1 s (well after the end).
    Run(0.9);
    EXPECT_EQ(plate.color, Vec4(0.2f, 0.4f, 0.6f, 0.9f)) << "untouched during the pause";
    Run(1.2);
    EXPECT_GT(plate.color.w, 0.0f);
    EXPECT_LT(plate.color.w, 0.9f) << "half-way through the fade";
    Run(2);
    EXPECT_FALSE(notice.ActiveSelf()) << "gone once faded";
    EXPECT_EQ(words.color, Vec4(0)) << "faded to transparent black";

    // No frame is run between showing the notice and reading the colours, so they must be restored
    // by the switch itself and not by a later update.
    notice.SetActive(true);
    EXPECT_EQ(plate.color, Vec4(0.2f, 0.4f, 0.6f, 0.9f)) << "shown again with the colours it first had";
    EXPECT_EQ(words.color, Vec4(1));
    // After 1.5 s the new fade is half a second in, so switching off interrupts it midway. The
    // colour is then copied by value, and another second of frames must not change it.
    Run(1.5);
    notice.SetActive(false);
    const Vec4 stopped = plate.color;
    Run(1);
    EXPECT_EQ(plate.color, stopped) << "switched off, its fade is dropped where it was";
}

TEST_F(UiKitTest, ABackgroundTakesTheHeightOfWhatItsContentShows) {
    Object& canvas = PixelCanvas();
    Object& panel = Element(canvas, "panel", {0, 0}, {300, 10});
    Object& content = Element(canvas, "content", {0, 0}, {300, 400});
    // Elements are given by their lower corner and their size: the title covers heights 350 to
    // 390, the body 150 to 250, the hidden one 0 to 20 and the badge 390 to 450. Counting either
    // of the last two would change the expected 240.
    Element(content, "title", {0, 350}, {300, 40});
    Object& body = Element(content, "body", {0, 150}, {300, 100});
    Object& hidden = Element(content, "hidden", {0, 0}, {300, 20});
    hidden.SetActive(false);
    Object& badge = Element(content, "badge", {0, 390}, {30, 60});  // reaches above the title
    badge.Add<UIHeightExclude>();
    Element(badge, "badge text", {0, 0}, {30, 60});  // left out with the badge it sits in
    // The layout is worked out before the adjuster is added, because its first measurement is read
    // back without a frame in between.
    Ui::LayoutAll();

    UIBackgroundHeightAdjuster& adjuster = panel.Add<UIBackgroundHeightAdjuster>([&](UIBackgroundHeightAdjuster& made) {
        made.contentRectTransform = content.Get<RectTransform>();
        made.additionalPadding = 12;
    });
    RectTransform& background = *panel.Get<RectTransform>();
    // From the body's bottom (150) to the title's top (390); the content's bottom pivot adds nothing.
    EXPECT_FLOAT_EQ(adjuster.LastHeight(), 240);
    // The background gets the measured height plus the padding: 240 + 12.
    EXPECT_FLOAT_EQ(background.sizeDelta.y, 252);
    EXPECT_FLOAT_EQ(background.sizeDelta.x, 300) << "the width is kept";

    // Without the body only the title is left, 390 - 350 = 40.
    adjuster.AddExcludedElement(body.Get<RectTransform>());
    EXPECT_FLOAT_EQ(adjuster.LastHeight(), 40) << "each change of the list measures again";
    // A null element is not stored, so the list still holds just the body.
    adjuster.AddExcludedElement(nullptr);
    EXPECT_EQ(adjuster.excludedElements.size(), 1u);
    adjuster.AddExcludedElement(content.Find("title")->Get<RectTransform>());
    EXPECT_FLOAT_EQ(background.sizeDelta.y, 12) << "nothing left to measure: the padding alone";
    // Clearing the list brings title and body back, but not the badge: it is left out by the
    // component it carries, not by this list.
    adjuster.ClearExcludedElements();
    EXPECT_FLOAT_EQ(adjuster.LastHeight(), 240);

    // Measured every frame only when asked to.
    hidden.SetActive(true);
    // The hidden element is on now, yet the height stays at 240, since neither the list nor the
    // continuous setting has changed.
    Frames(2, kFrame);
    EXPECT_FLOAT_EQ(adjuster.LastHeight(), 240);
    adjuster.updateContinuously = true;
    Frames(2, kFrame);
    // The element just shown reaches down to 0, so the span is now 390 - 0.
    EXPECT_FLOAT_EQ(adjuster.LastHeight(), 390);

    // A content pivoted in its middle counts half its own height on top.
    content.Get<RectTransform>()->pivot = {0, 0.5f};
    Frames(2, kFrame);
    // The content is 400 high, so a pivot at its middle adds 0.5 * 400 = 200.
    EXPECT_FLOAT_EQ(adjuster.LastHeight(), 390 + 200);
}

TEST_F(UiKitTest, ABackgroundWithoutContentOnlyWarns) {
    Object& panel = Element(PixelCanvas(), "panel", {0, 0}, {300, 10});
    UIBackgroundHeightAdjuster& adjuster = panel.Add<UIBackgroundHeightAdjuster>();
    // Stops the test here if nothing was logged, because reading the last line of an empty list is
    // undefined.
    ASSERT_FALSE(testing_support::WarningLines().empty());
    EXPECT_EQ(testing_support::WarningLines().back(),
              "Content RectTransform is not assigned in UIBackgroundHeightAdjuster on panel");
    // A forced update without content must leave the height at 10 and not shrink the panel to
    // nothing or to its padding.
    adjuster.ForceUpdate();
    EXPECT_FLOAT_EQ(panel.Get<RectTransform>()->sizeDelta.y, 10);
}

TEST_F(UiKitTest, APictureFitsItsOwnProportionsToASideOrIntoABox) {
    Object& canvas = PixelCanvas();
    Object& frame = Element(canvas, "frame", {0, 0}, {60, 90});
    Object& icon = Element(canvas, "icon", {0, 0}, {10, 10});
    icon.Add<Image>().texture = std::make_shared<Texture>(200, 100);
    struct Case {
        bool useMinMax;
        Vec2 box;
        Vec2 size;
    };
    // The picture is 200 x 100. In a box the smaller of the two ratios decides: for 60 x 90 that
    // is min(0.3, 0.9), giving 60 x 30, and for 300 x 20 it is min(1.5, 0.2), giving 40 x 20.
    // Without a box the factor is 85 / 200 = 0.425.
    const Case cases[] = {
        {false, {0, 0}, {85, 42.5f}},  // the longer side to 85
        {true, {60, 90}, {60, 30}},    // as large as fits in 60 x 90
        {true, {300, 20}, {40, 20}},
    };
    FitImageNativeSize& fit = icon.Add<FitImageNativeSize>();
    // The component's first frame passes before Fit is called by hand, so a fit made at start-up
    // cannot overwrite a size under test.
    Frames(1, kFrame);
    for (const Case& c : cases) {
        fit._useMinMax = c.useMinMax;
        fit.Fit(c.box.x, c.box.y);
        const Vec2 size = icon.Get<RectTransform>()->sizeDelta;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.box.x << " x " << c.box.y;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.box.x << " x " << c.box.y;
    }
    // With a rectangle to fit by, it fits itself into it on its first frame.
    Object& other = Element(canvas, "other", {0, 0}, {10, 10});
    other.Add<Image>().texture = std::make_shared<Texture>(100, 300);
    other.Add<FitImageNativeSize>([&](FitImageNativeSize& made) {
        made._useMinMax = true;
        made._fitBy = frame.Get<RectTransform>();
    });
    Frames(1, kFrame);
    // A 100 x 300 picture in the 60 x 90 frame is limited by its height: min(0.6, 0.3) = 0.3, so
    // 30 x 90.
    EXPECT_NEAR(other.Get<RectTransform>()->sizeDelta.x, 30, 1e-4f);
    EXPECT_NEAR(other.Get<RectTransform>()->sizeDelta.y, 90, 1e-4f);
}

TEST_F(UiKitTest, ALineJoinsTwoElementsAndFollowsThem) {
    Object& canvas = PixelCanvas();
    Object& a = NewObject("a", &canvas);
    Object& b = NewObject("b", &canvas);
    a.SetLocalPosition({10, 20, 0});
    b.SetLocalPosition({-30, 5, 0});
    Object& drawn = Element(canvas, "line", {0, 0}, {100, 100});
    PolyLine& line = drawn.Add<PolyLine>();
    drawn.Add<uiLinePoses>([&](uiLinePoses& made) {
        made.rend = &line;
        made.tr1 = &a;
        made.tr2 = &b;
    });
    Frames(1, kFrame);
    // Both ends are children of the canvas, and their local x and y become the points, with tr1
    // first and tr2 last.
    EXPECT_EQ(line.points, (std::vector<Vec2>{{10, 20}, {-30, 5}}));
    b.SetLocalPosition({7, 8, 0});
    Frames(1, kFrame);
    EXPECT_EQ(line.points.back(), Vec2(7, 8));
}

TEST_F(UiKitTest, ARandomPictureComesFromItsListAndAKeptObjectOutlivesItsScene) {
    // Both scenes are empty, so what is found after the second load can only come from the test
    // itself.
    engine::Scenes::Register("First", [](Scene&) {});
    engine::Scenes::Register("Second", [](Scene&) {});
    engine::Scenes::Load("First");
    std::vector<std::shared_ptr<Texture>> pictures{std::make_shared<Texture>(4, 4), std::make_shared<Texture>(8, 8),
                                                   std::make_shared<Texture>(16, 16)};
    std::set<Texture*> shown;
    // With three equally likely pictures, the chance that 40 independent draws miss one of them is
    // about 3 * (2/3)^40, less than one in a million.
    for (int draw = 0; draw < 40; ++draw) {
        Object& holder = NewObject("random");
        Image& image = holder.Add<Image>();
        holder.Add<RandomImage>([&](RandomImage& made) {
            made.img = &image;
            made.loadImages = pictures;
        });
        ASSERT_TRUE(image.texture);
        // Bare pointers are enough for the set, because the picture list keeps the textures alive
        // throughout.
        shown.insert(image.texture.get());
    }
    EXPECT_EQ(shown.size(), pictures.size()) << "every picture turns up in 40 draws";

    // Held through Ref, which reads as false once its object is destroyed. A plain reference would
    // dangle after the load.
    Ref<Object> kept = NewObject("kept");
    kept->Add<dontDestroyOnLoad>();
    Ref<Object> dropped = NewObject("dropped");
    engine::Scenes::Load("Second");
    Frames(2, kFrame);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

TEST_F(UiKitTest, ControlsMoveClearOfANotchOnlyOnPhonesThatHaveOne) {
    struct Case {
        const char* model;
        bool island;
    };
    // Both spellings of a model are covered, the marketing name and the hardware identifier such
    // as iPhone11,2. The iPhone 8 shows that being an iPhone is not enough.
    for (const Case& c : {Case{"iPhone 15 Pro", true}, Case{"iPhone X", true}, Case{"iPhone11,2", true},
                          Case{"iPhone 8", false}, Case{"Pixel 14", false}, Case{"Linux x86_64", false}})
        EXPECT_EQ(iphoneUI::HasIsland(c.model), c.island) << c.model;

    Object& canvas = PixelCanvas();
    Object& button = Element(canvas, "button", {10, 10}, {50, 50});
    Object& place = Element(canvas, "place", {10, 60}, {50, 50});
    // Builds the set-up callback for either case. The flag is captured by value because the
    // parameter is gone by the time the returned callback runs; the button and its place outlive
    // it and are taken by reference.
    auto layout = [&](bool forced) {
        return [&, forced](iphoneUI& made) {
            made.forceTest = forced;
            made.controlsUI = {&button};
            made.controlsUIPosIsland = {&place};
        };
    };
    // The unforced case has to come first: the forced one moves the same button, after which its
    // starting place could no longer be checked.
    NewObject("desktop").Add<iphoneUI>(layout(false));
    EXPECT_EQ(button.Get<RectTransform>()->anchoredPosition, Vec2(10, 10)) << "this machine has no notch";
    iphoneUI& forced = NewObject("forced").Add<iphoneUI>(layout(true));
    EXPECT_TRUE(forced.haveIsland);
    EXPECT_EQ(button.Get<RectTransform>()->anchoredPosition, Vec2(10, 60));
}
