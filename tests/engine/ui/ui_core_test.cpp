/*
 * Checks the UI from layout up to input: placing rectangles, scaling canvases, layout groups,
 * text, images, and the routing of pointers to widgets. Most tests build elements on a canvas, run
 * Ui::LayoutAll or a whole frame so that the areas are up to date, and then read areas, glyphs,
 * vertices or hits. Pointer tests queue events with Input::Submit, and the next frame delivers
 * them. Coordinates start at the bottom left with y going up.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/painter.h"
#include "engine/ui/widgets.h"
#include "support/ui_test.h"

using namespace engine;

namespace {

using UiTest = testing_support::UiTest;

}  // namespace

TEST(RectTransformPlacement, AnchorsPivotOffsetsAndSizeDelta) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // Given as two corners, lower left and upper right, like the expected rectangles below.
    const Rect parent{{100, 50}, {500, 250}};  // 400 x 200
    // The third case shows the arithmetic. Anchors at both corners give 400 x 200, the size delta
    // of (-20, -40) leaves 380 x 160, and the centre (300, 150) moves by 5 to (305, 150). That
    // makes 115 to 495 across and 70 to 230 up.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {{250, 130}, {350, 170}}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {{115, 70}, {495, 230}}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {{440, 220}, {490, 240}}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {{100, 220}, {500, 250}}},
    };
    for (const Case& c : cases) {
        Loop::Reset();
        Object& element = NewObject("e");
        RectTransform& rect = element.Add<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.sizeDelta;
        // The second argument is the canvas scale. Area stays in canvas units, and ScreenArea is
        // the same rectangle times 2.
        rect.Place(parent, 2);
        EXPECT_EQ(rect.Area().min, c.expected.min);
        EXPECT_EQ(rect.Area().max, c.expected.max);
        EXPECT_EQ(rect.ScreenArea().max, c.expected.max * 2.0f);
    }
    Loop::Reset();
}

TEST(CanvasScaling, ScalesWithTheScreenAgainstItsReference) {
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        Vec2 screen;
        float scale;
    };
    // The cases rest on the canvas's default reference, taken as 1920 x 1080. An even match blends
    // the ratios 2 and 0.5 to 1, as a geometric mean does; a plain average would give 1.25. Expand
    // takes the smaller ratio: 1440 / 1920 is 0.75 while 1080 / 1080 is 1, so the scale is 0.75.
    const Case cases[] = {
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, {960, 540}, 0.5f},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, {3840, 1080}, 1},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, {3840, 540}, 1},  // 2x wider, 2x shorter: the blend is 1
        {Canvas::ScaleMode::Expand, 0, {2560, 1080}, 1},                 // 21:9 keeps the height
        {Canvas::ScaleMode::Expand, 0, {1440, 1080}, 0.75f},             // 4:3 keeps the width
        {Canvas::ScaleMode::ConstantPixelSize, 0, {640, 480}, 1},
    };
    Loop::Reset();
    Canvas& canvas = NewObject("c").Add<Canvas>();
    for (const Case& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(canvas.ScaleFor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
    }
    Loop::Reset();
}

TEST_F(UiTest, RowsColumnsAndGridsPlaceTheirChildren) {
    Object& canvas = PixelCanvas();
    Object& row = Element(canvas, "row", {0, 0}, {500, 100});
    LayoutGroup& layout = row.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Horizontal;
    layout.padding = Vec4(10);
    layout.spacing = 20;
    layout.expandWidth = true;
    layout.expandHeight = true;
    Object& a = Element(row, "a", {}, {0, 0});
    a.Add<LayoutElement>().preferredSize = Vec2(100, 10);
    Object& b = Element(row, "b", {}, {0, 0});
    b.Add<LayoutElement>().preferredSize = Vec2(200, 10);
    // Areas are worked out here, so elements added or changed earlier have no valid place to check
    // until this has run.
    Ui::LayoutAll();
    // 480 inside, 20 between: 160 spare shared evenly.
    EXPECT_EQ(a.Get<RectTransform>()->Area().min, Vec2(10, 10));
    // Each child gets 80 of the spare width: a is 100 + 80 = 180 wide, from 10 to 190, and after
    // the gap of 20 b takes 280, from 210 to 490.
    EXPECT_EQ(a.Get<RectTransform>()->Area().max, Vec2(190, 90));
    EXPECT_EQ(b.Get<RectTransform>()->Area().min, Vec2(210, 10));
    EXPECT_EQ(b.Get<RectTransform>()->Area().max, Vec2(490, 90));
    // The preferred size ignores the expansion: 100 + 200 plus the gap of 20 and 20 of padding is
    // 340, and 10 plus 20 of padding is 30.
    EXPECT_EQ(layout.Preferred(), Vec2(340, 30));

    Object& grid = Element(canvas, "grid", {0, 200}, {250, 300});
    LayoutGroup& cells = grid.Add<LayoutGroup>();
    cells.axis = LayoutGroup::Axis::Grid;
    cells.cellSize = Vec2(100, 50);
    cells.gridSpacing = Vec2(10);
    std::vector<Object*> items;
    for (int i = 0; i < 3; ++i) items.push_back(&Element(grid, "cell", {}, {1, 1}));
    Ui::LayoutAll();
    // The grid fills from the top, which is at 200 + 300 = 500, so the first row starts at 500 -
    // 50 = 450. Two cells with their gap take 210 of the 250; a third would need 320, so it wraps
    // to 450 - 10 - 50 = 390.
    EXPECT_EQ(items[0]->Get<RectTransform>()->Area().min, Vec2(0, 450));
    EXPECT_EQ(items[1]->Get<RectTransform>()->Area().min, Vec2(110, 450));
    EXPECT_EQ(items[2]->Get<RectTransform>()->Area().min, Vec2(0, 390));

    Object& column = Element(canvas, "column", {600, 0}, {200, 10});
    LayoutGroup& stack = column.Add<LayoutGroup>();
    stack.spacing = 5;
    // Replaces the height of 10 given above with the one the stack prefers, 135 for four lines and
    // three gaps.
    column.Add<ContentSizeFitter>();
    for (int i = 0; i < 4; ++i) Element(column, "line", {}, {0, 0}).Add<LayoutElement>().preferredSize = Vec2(50, 30);
    Ui::LayoutAll();
    EXPECT_EQ(column.Get<RectTransform>()->Area().Size().y, 4 * 30 + 3 * 5);
}

TEST_F(UiTest, TextFitsWrapsAndEndsWithAnEllipsis) {
    Object& canvas = PixelCanvas();
    Text& text = Element(canvas, "t", {0, 0}, {300, 60}).Add<Text>();
    text.text = "Crash into the wall at one hundred kilometres an hour";
    text.fontSize = 40;
    text.wrap = true;
    Ui::LayoutAll();
    const Text::Layout& plain = text.CurrentLayout();
    EXPECT_FALSE(plain.glyphs.empty());
    // Half a pixel of slack allows for rounding in the glyph advances.
    EXPECT_LE(plain.size.x, 300.5f);
    EXPECT_LE(plain.size.y, 60.5f) << "cut to the lines that fit";
    // The ellipsis stands for no character of the text, so its index is one past the last one. The
    // same test, negated, shows below that nothing was cut.
    EXPECT_EQ(plain.glyphs.back().character, plain.plain.size()) << "the last glyph is the ellipsis";

    // The size may now shrink from 40 towards 8 until the whole text fits the box, instead of
    // being cut at a fixed size.
    text.bestFit = true;
    text.minSize = 8;
    text.maxSize = 40;
    const Text::Layout& fitted = text.CurrentLayout();
    EXPECT_LT(fitted.pixelSize, 40);
    EXPECT_GE(fitted.pixelSize, 8);
    EXPECT_LE(fitted.size.y, 60.5f);
    EXPECT_NE(fitted.glyphs.back().character, fitted.plain.size()) << "everything fits: no ellipsis";
    // One pixel larger would not fit.
    Text& probe = Element(canvas, "p", {0, 100}, {300, 60}).Add<Text>();
    probe.text = text.text;
    probe.fontSize = fitted.pixelSize + 1;
    probe.ellipsis = false;
    // The probe has just been added and needs its area before its text can be measured against it.
    Ui::LayoutAll();
    EXPECT_FALSE(probe.CurrentLayout().fits);
}

TEST_F(UiTest, RichTagsStyleAndColourTheirSpans) {
    Object& canvas = PixelCanvas();
    Text& text = Element(canvas, "t", {0, 0}, {800, 100}).Add<Text>();
    text.text = "a<b>b</b><color=#ff000080>c</color><size=60>d</size><x>e";
    text.fontSize = 30;
    Ui::LayoutAll();
    const Text::Layout& laid = text.CurrentLayout();
    EXPECT_EQ(laid.plain, "abcd<x>e") << "unknown tags stay as written";
    // The plain text is a, b, c, d, then <x> as three characters, then e, which makes eight
    // glyphs. The indices below count in this text, without the tags that were understood.
    ASSERT_EQ(laid.glyphs.size(), 8u);
    EXPECT_NE(Fonts::FaceFile(laid.glyphs[1].glyph.face).find("Bold"), std::string::npos);
    EXPECT_EQ(Fonts::FaceFile(laid.glyphs[0].glyph.face).find("Bold"), std::string::npos);
    // The last two hex digits are alpha: 80 is 128 of 255. Full red and zero are the same in sRGB
    // and linear, so no conversion shows here.
    EXPECT_EQ(laid.glyphs[2].color, Vec4(1, 0, 0, 128 / 255.0f));
    EXPECT_FLOAT_EQ(laid.glyphs[3].pixelSize, 60);
    EXPECT_FLOAT_EQ(laid.glyphs[0].pixelSize, 30);

    // The colour may follow a blank as well as "=", as the game's texts write it.
    text.text = "<color #FFB200>+10</color> s <color=#FFB200>x</color>";
    Ui::LayoutAll();
    EXPECT_EQ(text.CurrentLayout().plain, "+10 s x");
    // Colours in tags are written in sRGB and kept in linear, so the green of B2 has to be
    // converted before comparing.
    Vec4 amber(SrgbToLinear(1), SrgbToLinear(0xB2 / 255.0f), SrgbToLinear(0), 1);
    EXPECT_EQ(text.CurrentLayout().glyphs[0].color, amber);
    // In "+10 s x" the x is glyph 6 and the s is glyph 4. The s lies between the two spans and
    // must be back to white.
    EXPECT_EQ(text.CurrentLayout().glyphs[6].color, amber);
    EXPECT_EQ(text.CurrentLayout().glyphs[4].color, Vec4(1));
}

TEST_F(UiTest, AlignmentPlacesLinesAndRightToLeftStartsOnTheRight) {
    Object& canvas = PixelCanvas();
    Text& text = Element(canvas, "t", {0, 0}, {600, 100}).Add<Text>();
    text.text = "Drive";
    text.fontSize = 30;
    // Both helpers ask for the layout each time they are called, so a changed alignment or text
    // shows up without another LayoutAll.
    auto left = [&] { return text.CurrentLayout().glyphs.front().pen.x; };
    auto right = [&] {
        const Text::Placed& last = text.CurrentLayout().glyphs.back();
        return last.pen.x + last.glyph.advance;
    };
    Ui::LayoutAll();
    // The tolerance of 3 leaves room for small offsets of the glyphs at the line's ends.
    EXPECT_NEAR(left(), 0, 3);
    text.horizontal = Text::Align::End;
    EXPECT_NEAR(right(), 600, 3);
    text.horizontal = Text::Align::Center;
    // A centred line has equal margins, so its two ends add up to the width of the box whatever
    // the length of the word.
    EXPECT_NEAR(left() + right(), 600, 3);
    text.horizontal = Text::Align::Start;
    text.text = "اصطدم";
    // The alignment is Start again, so it is the direction of the text alone that moves the line
    // to the right edge.
    EXPECT_NEAR(right(), 600, 3) << "an Arabic paragraph starts at the right";
}

TEST_F(UiTest, EventsBubbleToTheFirstElementThatTakesThem) {
    Object& canvas = PixelCanvas();
    Object& card = Element(canvas, "card", {100, 100}, {300, 200});
    card.Add<Image>();
    Button& button = card.Add<Button>();
    int clicks = 0;
    button.onClick.Add(&button, &clicks, [&clicks] { ++clicks; });
    Object& icon = Element(card, "icon", {20, 20}, {50, 50});
    icon.Add<Image>();  // a picture on the button: it takes no events, so they reach the button
    // A frame has to run first, since the raycast goes by the areas that layout has set.
    Frames(1, 0.016);
    // The icon lies from 120 to 170 on the canvas, its own offset added to the card's. The raycast
    // names the topmost picture, not the element that will handle the event.
    EXPECT_EQ(Ui::Raycast({130, 130}), &icon);
    Input::Submit({.kind = InputEvent::Kind::PointerDown, .position = {130, 130}});
    // The press and the release are in the same frame and a pixel apart, and must still count as
    // one click.
    Input::Submit({.kind = InputEvent::Kind::PointerUp, .position = {131, 131}});
    Frames(1, 0.016);
    EXPECT_EQ(clicks, 1);
    // A click made in code climbs from the icon to the button just as the pointer's did.
    Ui::Click(icon);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Ui::Raycast({50, 50}), nullptr);
}

TEST_F(UiTest, GroupsAndMasksDecideWhatPointersReach) {
    Object& canvas = PixelCanvas();
    Object& back = Element(canvas, "back", {0, 0}, {400, 400});
    back.Add<Image>();
    Object& cover = Element(canvas, "cover", {0, 0}, {200, 200});
    cover.Add<Image>();
    CanvasGroup& group = cover.Add<CanvasGroup>();
    Ui::LayoutAll();
    // Both cover the point; the later child is drawn on top and is hit first.
    EXPECT_EQ(Ui::Raycast({50, 50}), &cover);
    group.blocksRaycasts = false;
    // The flag is read by the raycast itself, so it works without a new layout.
    EXPECT_EQ(Ui::Raycast({50, 50}), &back);

    Object& window = Element(canvas, "window", {300, 300}, {50, 50});
    window.Add<RectMask>();
    // The content reaches from 300 to 600, far beyond the window's 300 to 350. The point (380,
    // 380) is inside the content but outside the window, so it falls through to the element
    // behind.
    Object& inside = Element(window, "content", {0, 0}, {300, 300});
    inside.Add<Image>();
    Ui::LayoutAll();
    EXPECT_EQ(Ui::Raycast({320, 320}), &inside);
    EXPECT_EQ(Ui::Raycast({380, 380}), &back) << "clipped away by the mask";
}

TEST_F(UiTest, AToggleGroupKeepsOneOn) {
    Object& canvas = PixelCanvas();
    ToggleGroup& group = canvas.Add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Object& element = Element(canvas, "t", {i * 100.0f, 0}, {90, 90});
        element.Add<Image>();
        Toggle& toggle = element.Add<Toggle>();
        // Joining is enough; the group then switches the others off when one of its toggles goes
        // on.
        toggle.group = group;
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    Ui::Click(toggles[2]->Owner());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    Ui::Click(toggles[2]->Owner());
    // While allowSwitchOff is unset, a click on the active toggle must not leave the group with
    // nothing chosen.
    EXPECT_TRUE(toggles[2]->IsOn()) << "the one that is on stays on";
    group.allowSwitchOff = true;
    Ui::Click(toggles[2]->Owner());
    // With switching off allowed, the same click turns it off, and a group without a choice
    // answers null.
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(UiTest, FilledImagesDrawTheirShare) {
    Object& canvas = PixelCanvas();
    Image& bar = Element(canvas, "bar", {0, 0}, {200, 20}).Add<Image>();
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.25f;
    Ui::LayoutAll();
    UiDrawList list;
    // The painter appends to the list it was given, so the list must be cleared before the next
    // drawing is checked.
    UiPainter painter{list};
    bar.Fill(painter, bar.Box().ScreenArea());
    ASSERT_EQ(list.vertices.size(), 4u);
    // Vertex 2 is the upper right corner: a quarter of 200 is 50. The uv is cut at the same share,
    // so the picture is cropped and not squeezed.
    EXPECT_EQ(list.vertices[2].position, Vec2(50, 20));
    EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 0.25f);

    list.Clear();
    bar.fillMethod = Image::FillMethod::Radial;
    bar.fillAmount = 0.5f;
    bar.Box().sizeDelta = Vec2(100, 100);
    Ui::LayoutAll();
    bar.Fill(painter, bar.Box().ScreenArea());
    // Half a turn clockwise from the top ends at the bottom; every point is inside the square.
    ASSERT_GE(list.vertices.size(), 3u);
    // The shape is a fan around the centre. Vertex 1 is at the top, where the fill starts, and the
    // last one is at the bottom, where half a turn ends.
    EXPECT_EQ(list.vertices.front().position, Vec2(50, 50));
    EXPECT_NEAR(list.vertices[1].position.x, 50, 1e-3);
    EXPECT_NEAR(list.vertices[1].position.y, 100, 1e-3);
    EXPECT_NEAR(list.vertices.back().position.y, 0, 1e-3);
    for (const UiVertex& vertex : list.vertices) EXPECT_GE(vertex.position.x, 50 - 1e-3) << "the right half only";
}

TEST_F(UiTest, ATiledImageRepeatsItsPictureAtItsPixelSizeShiftedByItsMaterialsOffset) {
    Object& canvas = PixelCanvas();
    Image& back = Element(canvas, "back", {0, 0}, {64, 32}).Add<Image>();
    back.type = Image::Type::Tiled;
    back.texture = std::make_shared<Texture>(16, 16);
    Ui::LayoutAll();
    struct Case {
        float multiplier;
        Vec2 offset;
        Vec2 uvMin, uvMax;
    };
    // The picture is 16 pixels wide and the image 64 x 32, so it repeats 4 times across and 2 up.
    // A multiplier of 2 makes a tile 8 pixels wide, which gives 8 and 4. An offset is added to
    // both corners, so the number of tiles stays the same.
    const Case cases[] = {
        {1, {0, 0}, {0, 0}, {4, 2}},  // four tiles across, two up
        {2, {0, 0}, {0, 0}, {8, 4}},  // a larger multiplier draws smaller tiles
        {1, {0.25f, 0.5f}, {0.25f, 0.5f}, {4.25f, 2.5f}},
    };
    for (const Case& c : cases) {
        back.pixelsPerUnitMultiplier = c.multiplier;
        // The offset goes into a copy, because the image starts out with the material that other
        // images share, and a change to that would shift them too.
        back.material = std::make_shared<Material>(*back.MaterialForRendering());
        back.material->SetTextureOffset("_MainTex", c.offset);
        UiDrawList list;
        UiPainter painter{list};
        back.Fill(painter, back.Box().ScreenArea());
        ASSERT_EQ(list.vertices.size(), 4u);
        EXPECT_EQ(list.vertices[0].uv, c.uvMin) << c.multiplier;
        EXPECT_EQ(list.vertices[2].uv, c.uvMax) << c.multiplier;
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].material, nullptr) << "the plain UI material draws with the plain shading";
    }
    EXPECT_NE(back.material, Image::DefaultMaterial()) << "the copy is the image's own";
    EXPECT_EQ(Image::DefaultMaterial()->TextureOffset("_MainTex"), Vec2(0)) << "the shared one is untouched";

    // A material with a shader of its own draws the image's triangles with it, knowing the image's size.
    back.material = std::make_shared<Material>("ui_running_border");
    back.type = Image::Type::Simple;
    UiDrawList list;
    UiPainter painter{list};
    back.Fill(painter, back.Box().ScreenArea());
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].material, back.material);
    // The shader gets the size in the command, since the uv alone does not tell how large the
    // image is.
    EXPECT_EQ(list.commands[0].rectSize, Vec2(64, 32));
}

TEST_F(UiTest, ResizingTheScreenRelaysEverythingOut) {
    Object& root = NewObject("Canvas");
    root.Add<RectTransform>();
    Canvas& canvas = root.Add<Canvas>();
    canvas.referenceResolution = Vec2(1000, 500);
    // The scale is the smaller of the width and height ratios, so the reference area always fits
    // on the screen.
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    Object& corner = NewObject("corner", &root);
    corner.Add<RectTransform>().Pin({1, 1}, {100, 50});
    corner.Add<Image>();
    Frames(1, 0.016);
    EXPECT_EQ(corner.Get<RectTransform>()->ScreenArea().max, Vec2(1000, 500));
    Screen::SetSize(2000, 600);
    Frames(1, 0.016);
    // At 2000 x 600 the ratios to the reference are 2 and 1.2. The scale is 1.2, so the element
    // measures 100 * 1.2 by 50 * 1.2, or 120 x 60, and stays pinned to the new corner.
    EXPECT_EQ(corner.Get<RectTransform>()->ScreenArea().max, Vec2(2000, 600));
    EXPECT_EQ(corner.Get<RectTransform>()->ScreenArea().Size(), Vec2(120, 60));
    // The point was outside the old screen, so hitting it shows that input uses the new layout as
    // well.
    EXPECT_EQ(Ui::Raycast({1990, 590}), &corner);
}

TEST_F(UiTest, WordsOfTheOtherDirectionKeepTheirOwnOrder) {
    Object& canvas = PixelCanvas();
    Text& text = Element(canvas, "t", {0, 0}, {900, 100}).Add<Text>();
    text.fontSize = 30;
    // Finds where a word is drawn by the glyph of its first character. The index counts in the
    // plain text, so it holds whatever the drawing order; -1 means that no glyph belongs there.
    auto xOf = [&](const std::string& word) {
        const Text::Layout& laid = text.CurrentLayout();
        size_t at = laid.plain.find(word);
        for (const Text::Placed& glyph : laid.glyphs)
            if (glyph.character == at) return glyph.pen.x;
        return -1.0f;
    };
    // Arabic words inside an English sentence read right to left, the sentence left to right.
    text.text =
        "Drive "
        "\xD8\xB3\xD9\x8A\xD8\xA7\xD8\xB1\xD8\xA9"
        " "
        "\xD8\xB3\xD8\xB1\xD9\x8A\xD8\xB9\xD8\xA9"
        " now";
    Ui::LayoutAll();
    float drive = xOf("Drive"), now = xOf("now");
    float first = xOf("\xD8\xB3\xD9\x8A"), second = xOf("\xD8\xB3\xD8\xB1");
    // Drawn from left to right, the line reads Drive, second Arabic word, first Arabic word, now:
    // the two Arabic words swap places as a pair, and the English around them does not.
    EXPECT_LT(drive, second);
    EXPECT_LT(second, first);
    EXPECT_LT(first, now);
    // English words inside an Arabic sentence keep reading left to right.
    text.text =
        "\xD8\xB3\xD9\x8A\xD8\xA7\xD8\xB1\xD8\xA9"
        " Rally Car "
        "\xD8\xB3\xD8\xB1\xD9\x8A\xD8\xB9\xD8\xA9";
    first = xOf("\xD8\xB3\xD9\x8A");
    float rally = xOf("Rally"), car = xOf("Car");
    second = xOf("\xD8\xB3\xD8\xB1");
    // The paragraph now runs from the right, so its first word is furthest right and its last is
    // leftmost, while Rally still comes before Car.
    EXPECT_LT(second, rally);
    EXPECT_LT(rally, car);
    EXPECT_LT(car, first);
}

TEST_F(UiTest, TwoFingersHoldTwoControlsAtOnce) {
    // Steering with one thumb while the other holds the throttle.
    Object& canvas = PixelCanvas();
    struct Pad {
        Object* element;
        int downs = 0, ups = 0, drags = 0;
        Vec2 last{0};
    };
    // The handlers below keep references to these entries, so the array has to be of fixed size
    // and live as long as events are delivered.
    Pad pads[2];
    for (int i = 0; i < 2; ++i) {
        // The stick covers 0 to 400 across and the throttle 500 to 900, so each touch below starts
        // on its own control.
        Object& element = Element(canvas, i == 0 ? "stick" : "throttle", {i * 500.0f, 0}, {400, 400});
        element.Add<Image>();
        PointerEvents& events = element.Add<PointerEvents>();
        Pad& pad = pads[i];
        pad.element = &element;
        events.onDown.Add(&events, &pad, [&pad](const PointerEvent&) { ++pad.downs; });
        events.onUp.Add(&events, &pad, [&pad](const PointerEvent&) { ++pad.ups; });
        events.onDrag.Add(&events, &pad, [&pad](const PointerEvent& event) {
            ++pad.drags;
            pad.last = event.position;
        });
    }
    Frames(1, 0.016);
    Input::Submit({.kind = InputEvent::Kind::PointerDown, .touch = 1, .position = {200, 200}});
    // The touch number keeps the fingers apart. Without it, the second press would look like the
    // first finger jumping to the throttle.
    Input::Submit({.kind = InputEvent::Kind::PointerDown, .touch = 2, .position = {700, 200}});
    Frames(1, 0.016);
    for (int step = 1; step <= 4; ++step) {
        // One move in each frame, to 230, 260, 290 and then 320, which is the last position
        // checked below.
        Input::Submit({.kind = InputEvent::Kind::PointerMove, .touch = 1, .position = {200.0f + 30 * step, 200}});
        Frames(1, 0.016);
    }
    Input::Submit({.kind = InputEvent::Kind::PointerUp, .touch = 2, .position = {700, 200}});
    Frames(1, 0.016);
    EXPECT_EQ(pads[0].downs, 1);
    EXPECT_EQ(pads[1].downs, 1);
    EXPECT_EQ(pads[1].ups, 1);
    EXPECT_EQ(pads[0].ups, 0) << "the stick is still held";
    // Four moves were sent; asking for three leaves room for one that passes without a drag event.
    EXPECT_GE(pads[0].drags, 3);
    EXPECT_EQ(pads[0].last, Vec2(320, 200));
    EXPECT_EQ(pads[1].drags, 0);
    // A finger dragged off the stick still steers it: the drag stays with what it started on.
    Input::Submit({.kind = InputEvent::Kind::PointerMove, .touch = 1, .position = {900, 450}});
    Frames(1, 0.016);
    EXPECT_EQ(pads[0].last, Vec2(900, 450));
}

TEST_F(UiTest, HostileValuesLeaveEveryWidgetStanding) {
    // Whatever content or a save file puts into the fields, a frame lays out and draws without faults.
    Object& canvas = PixelCanvas();
    // Zero, negative, huge, not a number and infinite: each goes into sizes, spacing, font sizes,
    // fill amounts and slider limits.
    const float hostile[] = {
        0.0f, -5.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float value : hostile) {
        Object& grid = Element(canvas, "grid", {0, 0}, {value, value});
        LayoutGroup& layout = grid.Add<LayoutGroup>();
        layout.axis = LayoutGroup::Axis::Grid;
        layout.cellSize = Vec2(value);
        layout.gridSpacing = Vec2(value);
        Text& text = Element(grid, "text", {0, 0}, {value, 10}).Add<Text>();
        // The text is broken in several ways besides: a size that may read as nan or inf, a colour
        // that is not hex, bytes that are not UTF-8, and a tag that never closes.
        text.text = "<size=" + std::to_string(value) + ">Crash</size> <color=#zz>x</color> \xFF\xFE <b>";
        text.fontSize = value;
        text.bestFit = true;
        text.minSize = value;
        text.maxSize = value;
        Image& image = Element(grid, "image", {0, 0}, {50, 50}).Add<Image>();
        image.type = Image::Type::Filled;
        image.fillMethod = Image::FillMethod::Radial;
        image.fillAmount = value;
        Slider& slider = Element(grid, "slider", {0, 0}, {50, 50}).Add<Slider>();
        slider.minValue = value;
        slider.SetValue(value);
        // A NaN kept as the value would spread into each position worked out from it. Comparisons
        // with NaN are false, so a plain clamp may let it through.
        EXPECT_FALSE(std::isnan(slider.Value()));
        Frames(1, 0.016);
        // The second frame runs with the grid destroyed, so taking the widgets down is covered too
        // and the next value starts on a canvas without them.
        Destroy(grid);
        Frames(1, 0.016);
    }
}

// A held control (a jump button that tells a tap from a hold) hears the finger come down and go up, also when both
// happen in one frame, and a button hidden under a held finger lets go of it.
TEST_F(UiTest, AButtonTellsOfEachPressAndRelease) {
    engine::Object& canvas = PixelCanvas();
    engine::Object& element = Element(canvas, "Held", {100, 100}, {80, 80});
    element.Add<engine::Image>();
    engine::Button& button = element.Add<engine::Button>();
    int presses = 0, releases = 0;
    button.onPress.Add(&button, [&] { ++presses; });
    button.onRelease.Add(&button, [&] { ++releases; });
    engine::Vec2 centre{140, 140};
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .touch = 0, .position = centre});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .touch = 0, .position = centre});
    // Both events were queued before this frame. Looking at the state of the finger once a frame
    // would find it up and miss the press.
    Frames(1, 1.0 / 60);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .touch = 0, .position = centre});
    Frames(1, 1.0 / 60);
    EXPECT_EQ(presses, 2);
    // The finger is still down, so the second press has no release yet.
    EXPECT_EQ(releases, 1);
    element.SetActive(false);
    // No frame runs in between: hiding the element sends the release at once. Otherwise whoever
    // counts on the pair would think the button was held for good.
    EXPECT_EQ(releases, 2);
}
