// The paint shop's colour pickers: the palette blended from its corners, the hue strip of stretches, and the
// mediator that hands the strip's hue to the palette's corner.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/garage/paint/color_picker/color_gradients.h"
#include "game/garage/paint/color_picker/color_picker_mediator.h"
#include "game/garage/paint/color_picker/quad_palette_color_picker.h"
#include "game/garage/paint/color_picker/vertical_strip_color_picker.h"
#include "support/engine_test.h"
#include "support/ui_test.h"

using namespace ColorPickerModule;
using engine::Vec2;
using engine::Vec4;

namespace {

// Compares channel by channel with a small tolerance, because blended colours carry rounding
// errors; what names the case that failed.
void ExpectColour(Vec4 got, Vec4 want, const char* what) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 1e-5) << what << " channel " << c;
}

const Vec4 kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kMagenta{1, 0, 1, 1}, kCyan{0, 1, 1, 1},
    kOrange{1, 0.5f, 0, 1}, kBlue{0, 0, 1, 1};

// For tests that need live objects. The gradient functions work on plain values and textures, so
// their tests use TEST without a fixture.
class ColorPickerTest : public testing_support::EngineTest {};

}  // namespace

TEST(ColorGradients, PaletteCornersAndMiddle) {
    struct Case {
        Vec2 at;
        Vec4 colour;
        const char* what;
    };
    // The middle is the mean of the four corners: red (0 + 1 + 1 + 1) / 4 = 0.75, green 1 / 4 =
    // 0.25, blue 2 / 4 = 0.5. The point (-3, 7) is clamped to (0, 1), the top left.
    const Case cases[] = {
        {{0, 0}, kBlack, "bottom left"},
        {{1, 0}, kWhite, "bottom right"},
        {{0, 1}, kRed, "top left"},
        {{1, 1}, kMagenta, "top right"},
        {{0.5f, 0.5f}, {0.75f, 0.25f, 0.5f, 1}, "middle"},
        {{-3, 7}, kRed, "outside clamps to the nearest corner"},
    };
    for (const Case& c : cases) ExpectColour(SamplePalette(kDefaultCorners, c.at.x, c.at.y), c.colour, c.what);
}

TEST(ColorGradients, StripHeights) {
    std::vector<VerticalStripGradientSegment> hues = DefaultStripSegments();
    ASSERT_EQ(hues.size(), 6u);
    ExpectColour(SampleStripCentre(hues, 0), kRed, "bottom");
    // Six stretches share the height evenly: 0.5 * 6 = 3, the foot of the stretch with index 3. At
    // height 1 the product is 6, past the last index, so the top has to stay in the last stretch.
    ExpectColour(SampleStripCentre(hues, 0.5f), kCyan, "half way: the start of the fourth stretch");
    ExpectColour(SampleStripCentre(hues, 1), kOrange, "top: the last stretch's top");
    ExpectColour(SampleStripCentre(hues, 2), kOrange, "above the top clamps");
    // 1 / 12 of the height times 6 is 0.5, half way from red to magenta.
    ExpectColour(SampleStripCentre(hues, 1.0f / 12), {1, 0, 0.5f, 1}, "half way up the first stretch");
    std::vector<VerticalStripGradientSegment> fallback{FallbackStripSegment()};
    ExpectColour(SampleStripCentre(fallback, 0), {0.5f, 0.5f, 0.5f, 1}, "fallback: grey between black and white");
    ExpectColour(SampleStripCentre(fallback, 1), {0.5f, 0, 0.5f, 1}, "fallback: between red and blue");
}

TEST(ColorGradients, TexturesArePaintedPixelForPixel) {
    engine::Texture palette(QuadPaletteColorPicker::Side, QuadPaletteColorPicker::Side);
    PaintPalette(palette, kDefaultCorners);
    EXPECT_EQ(palette.GetPixel(0, 0), ToPixel(kBlack));
    // The outermost pixels carry the corner colours exactly, with nothing of their neighbours
    // mixed in.
    EXPECT_EQ(palette.GetPixel(255, 0), ToPixel(kWhite));
    EXPECT_EQ(palette.GetPixel(0, 255), ToPixel(kRed));
    EXPECT_EQ(palette.GetPixel(255, 255), ToPixel(kMagenta));

    engine::Texture strip(VerticalStripColorPicker::TexWidth, VerticalStripColorPicker::TexHeight);
    PaintStrip(strip, DefaultStripSegments());
    EXPECT_EQ(strip.GetPixel(0, 0), ToPixel(kRed));
    EXPECT_EQ(strip.GetPixel(31, 255), ToPixel(kOrange));
    // A stretch with other colours left and right blends across each row.
    std::vector<VerticalStripGradientSegment> across{{kBlack, kWhite, kBlack, kWhite}};
    // Painted over the same texture, so the old hues must be fully replaced. Bottom and top
    // colours are equal here, so any row would do, and row 100 is just one of them.
    PaintStrip(strip, across);
    EXPECT_EQ(strip.GetPixel(0, 100), ToPixel(kBlack));
    EXPECT_EQ(strip.GetPixel(31, 100), ToPixel(kWhite));
}

TEST_F(ColorPickerTest, PaletteStartsWhiteInTheMiddleAndKeepsItsPointWhenACornerChanges) {
    engine::Object& object = engine::NewObject("palette");
    object.Add<engine::Image>();
    // The test does not set the picker's palette; the picker finds the Image on its own object,
    // which is why that is added first.
    auto& picker = object.Add<QuadPaletteColorPicker>();
    ASSERT_TRUE(picker.Texture());
    EXPECT_EQ(picker.palette->texture, picker.Texture());
    ExpectColour(picker.SelectedColor(), {0.75f, 0.25f, 0.5f, 1}, "the middle of the default corners");
    std::vector<Vec4> heard;
    picker.ColorChanged.Add(&picker, [&heard](Vec4 c) { heard.push_back(c); });
    // Corner 3 is the top right. Going from magenta to blue takes 1 from its red, and the middle
    // point gets a quarter of that: 0.75 falls to 0.5, while green and blue stay.
    picker.SetCorner(3, kBlue);
    ASSERT_EQ(heard.size(), 1u);
    ExpectColour(heard[0], {0.5f, 0.25f, 0.5f, 1}, "the same point, re-coloured");
    EXPECT_EQ(picker.Texture()->GetPixel(255, 255), ToPixel(kBlue));
}

TEST_F(ColorPickerTest, ACornerListOfAnotherLengthIsReset) {
    engine::Object& object = engine::NewObject("palette");
    object.SetActive(false);
    auto& picker = object.Add<QuadPaletteColorPicker>();
    // Set while the object is switched off, so the picker meets the short list when it starts up
    // and puts the four defaults in its place.
    picker.corners = {kBlue, kBlue};
    object.SetActive(true);
    ASSERT_EQ(picker.corners.size(), 4u);
    ExpectColour(picker.corners[3], kMagenta, "default top right");
}

TEST_F(ColorPickerTest, DragsOutsideThePaletteClampToItsEdge) {
    engine::Object& object = engine::NewObject("palette");
    auto& picker = object.Add<QuadPaletteColorPicker>();
    // A box 256 wide and high, so x = 228 is (228 - 100) / 256 = 0.5 of the way across, and y
    // grows upwards from the bottom edge at 100.
    picker.Box().PlaceAt({{100, 100}, {356, 356}}, 1);
    picker.Apply({0, 1000});  // left of it and above it
    EXPECT_EQ(picker.nx, 0);
    EXPECT_EQ(picker.ny, 1);
    ExpectColour(picker.SelectedColor(), kRed, "top left");
    picker.Apply({228, 100});
    EXPECT_NEAR(picker.nx, 0.5f, 1e-5);
    EXPECT_EQ(picker.ny, 0);
}

TEST_F(ColorPickerTest, StripSpeaksAtCreationAndOnlyWhenAskedLater) {
    engine::Object& object = engine::NewObject("strip");
    auto& strip = object.Add<VerticalStripColorPicker>();
    ExpectColour(strip.SelectedColor(), kCyan, "starts half way");
    int heard = 0;
    strip.ColorChanged.Add(&strip, [&heard](Vec4) { ++heard; });
    // The second argument decides whether listeners hear of the move; the colour changes either
    // way.
    strip.SetNormalizedY(0, false);
    EXPECT_EQ(heard, 0);
    ExpectColour(strip.SelectedColor(), kRed, "bottom");
    // 1.5 is clamped to 1 before it is stored, and the listener is called once.
    strip.SetNormalizedY(1.5f, true);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(strip.normalizedY, 1);
}

TEST_F(ColorPickerTest, MediatorHandsTheHueToThePaletteOnlyOnceTheStripIsUsed) {
    engine::Object& root = engine::NewObject("pickers");
    // Kept off until the mediator knows both pickers, so that it does not start up without them.
    root.SetActive(false);
    auto& strip = engine::NewObject("strip", &root).Add<VerticalStripColorPicker>();
    auto& palette = engine::NewObject("palette", &root).Add<QuadPaletteColorPicker>();
    auto& mediator = root.Add<ColorPickerMediator>();
    mediator.verticalStrip = strip;
    mediator.quadPalette = palette;
    root.SetActive(true);
    Frames(1, 0.02);
    ExpectColour(palette.corners[3], kMagenta, "the strip's start-up colour is not handed on");
    // The strip already stands at 0.5, so it is the request to notify, not a new height, that
    // passes the hue to the palette's corner.
    strip.SetNormalizedY(0.5f, true);
    ExpectColour(palette.corners[3], kCyan, "picked on the strip");
}

namespace {

class ColorPickerTouchTest : public testing_support::UiTest {};

TEST_F(ColorPickerTouchTest, OnlyATouchOnThePaletteOrItsHueStripPicksAColour) {
    engine::Object& canvas = PixelCanvas();
    engine::Object& pickers = Element(canvas, "pickers", {0, 0}, {400, 300});
    pickers.SetActive(false);  // as on a paint shop tab that is not shown yet
    engine::Object& square = Element(pickers, "palette", {0, 0}, {256, 256});
    square.Add<engine::Image>();
    auto& palette = square.Add<QuadPaletteColorPicker>();
    engine::Object& hues = Element(pickers, "hues", {300, 0}, {40, 256});
    hues.Add<engine::Image>();
    auto& strip = hues.Add<VerticalStripColorPicker>();
    auto& mediator = pickers.Add<ColorPickerMediator>();
    mediator.verticalStrip = strip;
    mediator.quadPalette = palette;
    std::vector<Vec4> changed, picked;
    // Both listeners are attached while the pickers are off, so they also hear what is sent at
    // start-up. ColorChanged reports any new colour, ColorPicked one that came from a touch.
    palette.ColorChanged.Add(&palette, [&changed](Vec4 c) { changed.push_back(c); });
    palette.ColorPicked.Add(&palette, [&picked](Vec4 c) { picked.push_back(c); });
    pickers.SetActive(true);  // the tab is opened: the pickers start up
    Frames(2, 0.02);
    EXPECT_FALSE(changed.empty()) << "the palette tells its start-up colour";
    EXPECT_TRUE(picked.empty()) << "which nobody picked";
    // Press and release are handed in together, and one frame works through the whole touch. The
    // point (10, 10) lies on the palette, which covers 0 to 256 both ways.
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = {10, 10}});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = {10, 10}});
    Frames(1, 0.02);
    ASSERT_EQ(picked.size(), 1u) << "a touch on the palette";
    // x = 320 is on the strip, 300 to 340, and outside the palette. The mediator passes the new
    // hue to the palette's corner, and the palette reports its re-coloured point as a second pick.
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = {320, 200}});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = {320, 200}});
    Frames(1, 0.02);
    EXPECT_EQ(picked.size(), 2u) << "a touch on the hue strip re-colours the palette's pick";
}

}  // namespace
