/*
 * Plays a built settings screen from the outside: tests submit raw pointer, key, text and scroll
 * events, run frames so the UI takes them in, then read widget state, rectangles or the gallery's
 * status text. The fixture builds the gallery afresh for each test at a fixed screen size, and its
 * helpers turn object paths into widgets and widgets into screen points. Submitting an event and
 * running a frame are separate steps, so a test decides which events share a frame. Screen y grows
 * upwards, and pointer positions use the same space as a RectTransform's ScreenArea. The last
 * tests also draw the screen into pictures and stack dialogs of their own over the gallery.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/screens/kit/gallery.h"
#include "content/screens/kit/kit.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/draw_list_raster.h"
#include "engine/ui/widgets.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Step of the Frames calls here, in seconds: 3 frames are 0.05 s of gliding, 120 frames are 2 s of
// settling.
constexpr double kFrame = 1.0 / 60;

/// The gallery on a screen of a given size, driven through the input layer as a player would.
class GalleryTest : public testing_support::EngineTest {
protected:
    // The size is set before the gallery is built and the frames run, so a test's first ScreenArea
    // belongs to a 1280x720 layout.
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Ui::Install();
        Screen::SetSize(1280, 720);
        content::kit::BuildGallery(Scenes::Active());
        Frames(2, kFrame);
    }
    // The screen size is static state. Without putting it back, a test that ends at 1024x768 would
    // pass that size on to whatever runs next.
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
        Screen::SetSize(1280, 720);
    }
    // Takes the first path part as a root's name and hands the rest to Object::Find:
    // "Gallery/Settings/Status" asks the root "Gallery" for "Settings/Status". The slash in the
    // prefix check keeps a root "Gal" from matching. A root that lacks the child does not end the
    // search, the next one is tried. It throws instead of returning null, so a wrong path fails
    // the test with that path in the message.
    static Object& Find(const std::string& path) {
        for (Object* root : Scenes::Active().Roots()) {
            if (root->name == path) return *root;
            if (path.starts_with(root->name + "/"))
                if (Object* found = root->Find(path.substr(root->name.size() + 1))) return *found;
        }
        throw std::runtime_error("no " + path);
    }
    // Looks beneath the named object, so a test can name a row and need not know where in it the
    // widget sits. The object must exist and hold a T, or this throws.
    template <class T>
    static T& FindIn(const std::string& path) {
        T* found = Find(path).GetInChildren<T>();
        if (!found) throw std::runtime_error("nothing of that type under " + path);
        return *found;
    }
    // The element must have a RectTransform. The point is worked out at the call, so after a
    // resize it has to be asked for again.
    static Vec2 CenterOf(Object& element) { return element.Get<RectTransform>()->ScreenArea().Center(); }
    // Runs no frame: events submitted one after another reach the UI together in the next one.
    static void Pointer(InputEvent::Kind kind, Vec2 at) { Input::Submit({.kind = kind, .touch = 0, .position = at}); }
    // Press and release fall into the same frame, the shortest tap there can be. The frame run
    // here means the result can be checked right after the call.
    static void Tap(Vec2 at) {
        Pointer(InputEvent::Kind::PointerDown, at);
        Pointer(InputEvent::Kind::PointerUp, at);
        Frames(1, kFrame);
    }
    // Runs no frame either, so a modifier's KeyDown and KeyUp can be submitted around it and all
    // three land in one frame.
    static void Key(const std::string& key) {
        Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = key});
        Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = key});
    }
    // The gallery's controls write what happened here, each report replacing the one before, so
    // this tells only of the latest.
    static std::string Status() { return FindIn<Text>("Gallery/Settings/Status").text; }
};

}  // namespace

TEST_F(GalleryTest, PressAndReleaseInOneFrameIsAClick) {
    Object& drive = Find("Gallery/Settings/Buttons/Drive");
    Tap(CenterOf(drive));
    EXPECT_EQ(Status(), "drive pressed");
    // Released off the button: no click.
    FindIn<Text>("Gallery/Settings/Status").text = "";
    // The status was blanked first: "drive pressed" from the tap above would otherwise still stand
    // there and look like a second click.
    Pointer(InputEvent::Kind::PointerDown, CenterOf(drive));
    Frames(1, kFrame);
    Pointer(InputEvent::Kind::PointerUp, Vec2(2, 2));
    Frames(1, kFrame);
    EXPECT_EQ(Status(), "");
}

TEST_F(GalleryTest, DraggingTheSliderFollowsThePointerAndSurvivesAResize) {
    Slider& volume = FindIn<Slider>("Gallery/Settings/Volume Row");
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2560, 1080), Vec2(1024, 768)}) {
        // The same slider is used at all three sizes, and each round starts from the 1.0 the round
        // before left, so the 0.2 below has to come from the new press.
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Frames(1, kFrame);
        // The track is the parent of the fill's rectangle. It is read again after each resize
        // because its screen area changes with the layout.
        Rect track = volume.fill->Owner().Parent()->Get<RectTransform>()->ScreenArea();
        // A fifth of the way along: on a track from x = 100 to x = 600 this is x = 200, which the
        // slider should read as 0.2 on the press alone, before any move.
        Vec2 start(track.min.x + track.Size().x * 0.2f, track.Center().y);
        Pointer(InputEvent::Kind::PointerDown, start);
        Frames(1, kFrame);
        EXPECT_NEAR(volume.Value(), 0.2f, 0.01f);
        for (float fraction : {0.4f, 0.6f, 0.9f}) {
            // The pointer runs 30 above the track's centre line, since a drag once begun should
            // follow x only.
            Pointer(InputEvent::Kind::PointerMove, {track.min.x + track.Size().x * fraction, track.Center().y + 30});
            Frames(1, kFrame);
        }
        // Let go 500 past the right end. The last move left the slider at 0.9, so reaching exactly
        // 1 shows that the release position counts too and is clamped to the range.
        Pointer(InputEvent::Kind::PointerUp, {track.max.x + 500, track.Center().y});
        Frames(1, kFrame);
        EXPECT_FLOAT_EQ(volume.Value(), 1.0f) << screen.x;
        EXPECT_EQ(Status(), "volume 1.00");
    }
}

TEST_F(GalleryTest, TypingIntoTheFieldEditsAndSubmits) {
    InputField& field = FindIn<InputField>("Gallery/Settings/Driver name Row");
    Tap(CenterOf(field.Owner()));
    ASSERT_TRUE(field.Focused());
    // Text and keys must be applied in the order submitted, though they share a frame: "Mika",
    // less one character is "Mik", then "ä ✓" makes "Mikä ✓".
    Input::Submit({.kind = InputEvent::Kind::Text, .text = "Mika"});
    Key("Backspace");
    Input::Submit({.kind = InputEvent::Kind::Text, .text = "ä ✓"});
    Frames(1, kFrame);
    EXPECT_EQ(field.Value(), "Mikä ✓");
    // Left steps over the whole "✓", which is several bytes long, so Backspace then takes the
    // space before it and leaves "Mikä✓".
    Key("Left");
    Key("Backspace");
    Frames(1, kFrame);
    EXPECT_EQ(field.Value(), "Mikä✓");
    Key("Return");
    Frames(1, kFrame);
    EXPECT_EQ(Status(), "name Mikä✓");
    EXPECT_FALSE(field.Focused());
    // Ctrl+A within one frame selects everything, and typing replaces it; Shift+Left selects one character.
    Tap(CenterOf(field.Owner()));
    // By the end of the frame Ctrl is up again, so the field has to judge "A" by the modifiers
    // held at that point in the event order. The same goes for Shift around Left below.
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "Left Ctrl"});
    Key("A");
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "Left Ctrl"});
    Input::Submit({.kind = InputEvent::Kind::Text, .text = "Ola"});
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "Left Shift"});
    Key("Left");
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "Left Shift"});
    Frames(1, kFrame);
    EXPECT_EQ(field.Value(), "Ola");
    EXPECT_EQ(field.SelectedText(), "a");
    // Tapping at the start of the text puts the caret there.
    Rect box = field.textComponent->Box().ScreenArea();
    // One unit inside the left edge of the text. Shift+Left had left the caret before the "a", at
    // 2, so 0 can only come from this tap.
    Tap({box.min.x + 1, box.Center().y});
    EXPECT_EQ(field.Caret(), 0);
}

TEST_F(GalleryTest, APasswordFieldShowsOneMaskPerCharacterAndPlacesTheCaretOnTheMasks) {
    InputField& field = FindIn<InputField>("Gallery/Settings/Driver name Row");
    field.contentType = InputField::ContentType::Password;
    // Emptied first, so the masks counted below stand for the typed characters alone.
    field.SetText("");
    Tap(CenterOf(field.Owner()));
    // Characters of two, three and one bytes in UTF-8: six bytes in the value, but three masks on
    // the screen.
    Input::Submit({.kind = InputEvent::Kind::Text, .text = "ä✓7"});
    Frames(1, kFrame);
    EXPECT_EQ(field.Value(), "ä✓7");
    EXPECT_EQ(field.textComponent->text, "***") << "one mask for each character, whatever its byte length";
    // The caret moves over the masks and lands on the value's character boundaries.
    Rect box = field.textComponent->Box().ScreenArea();
    const float left = box.min.x;
    // The tap falls on the masks, and the field has to turn that place into an offset in the
    // value, here 0.
    Tap({left + 1, box.Center().y});
    EXPECT_EQ(field.Caret(), 0);
    Key("End");
    Frames(1, kFrame);
    // The caret counts bytes of the value, not masks: at the end it is 6, while the text shown is
    // three characters long.
    EXPECT_EQ(field.Caret(), static_cast<int>(field.Value().size()));
    Key("Backspace");
    Frames(1, kFrame);
    EXPECT_EQ(field.Value(), "ä✓");
    EXPECT_EQ(field.textComponent->text, "**");
}

TEST_F(GalleryTest, CodeSettersRaiseChangesAndSilentOnesDoNot) {
    engine::Toggle& shadows = FindIn<engine::Toggle>("Gallery/Settings/Shadows Row");
    int changes = 0;
    // The address of the counter serves as the handler's key. The gallery's own handler stays on
    // the event beside it, which is why the status changes along with the count.
    shadows.onValueChanged.Add(&shadows, &changes, [&changes](bool) { ++changes; });
    // Puts the toggle into a known state without an event, so SetIsOn(true) below is a real change
    // whatever the gallery began with.
    shadows.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, 0);
    shadows.SetIsOn(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Status(), "shadows on");
    Tap(CenterOf(shadows.Owner()));
    EXPECT_FALSE(shadows.IsOn());
    EXPECT_EQ(changes, 2);
    Slider& volume = FindIn<Slider>("Gallery/Settings/Volume Row");
    volume.SetValueWithoutNotify(0.25f);
    // Still the toggle's report: had the silent setter raised the event, the slider's "volume
    // 0.25" would have replaced it.
    EXPECT_EQ(Status(), "shadows off");
    volume.SetValue(0.5f);
    EXPECT_EQ(Status(), "volume 0.50");
}

TEST_F(GalleryTest, TheDropdownListCoversWhatIsUnderItUntilAChoiceIsMade) {
    engine::Dropdown& quality = FindIn<engine::Dropdown>("Gallery/Settings/Quality Row");
    // Asks Ui::Controls afresh at each call, and copies the labels so the lists from before and
    // after the opening can be compared.
    auto labels = [] {
        std::vector<std::string> found;
        for (const Ui::Control& control : Ui::Controls()) found.push_back(control.label);
        return found;
    };
    std::vector<std::string> before = labels();
    EXPECT_NE(std::find(before.begin(), before.end(), "Drive"), before.end());
    EXPECT_NE(std::find(before.begin(), before.end(), "High"), before.end());  // the dropdown shows its choice
    Tap(CenterOf(quality.Owner()));
    ASSERT_TRUE(quality.Expanded());
    std::vector<std::string> open = labels();
    EXPECT_NE(std::find(open.begin(), open.end(), "Ultra"), open.end());
    EXPECT_EQ(std::find(open.begin(), open.end(), "Driver name"), open.end()) << "covered by the list";
    Ui::Control ultra;
    // Options exist as controls only while the list is open, so the point to tap is looked up now
    // and not earlier.
    ASSERT_TRUE(Ui::FindControl("Ultra", ultra));
    Tap(ultra.center);
    Frames(1, kFrame);
    // The value is the option's number, while the status carries its label.
    EXPECT_EQ(quality.Value(), 3);
    EXPECT_FALSE(quality.Expanded());
    EXPECT_EQ(Status(), "quality Ultra");
}

TEST_F(GalleryTest, ASliderTellsWhenItIsLetGoAndADropdownOfEachTapOnIt) {
    Slider& volume = FindIn<Slider>("Gallery/Settings/Volume Row");
    int released = 0;
    volume.onRelease.Add(this, [&released] { ++released; });
    Rect track = volume.fill->Owner().Parent()->Get<RectTransform>()->ScreenArea();
    Pointer(InputEvent::Kind::PointerDown, track.Center());
    Frames(1, kFrame);
    Pointer(InputEvent::Kind::PointerMove, {track.max.x, track.Center().y});
    Frames(1, kFrame);
    EXPECT_EQ(released, 0) << "still held";
    // Released 300 to the right of the track and 200 above it: the slider that took the press
    // hears of the release wherever the pointer is by then.
    Pointer(InputEvent::Kind::PointerUp, {track.max.x + 300, track.Center().y + 200});
    Frames(1, kFrame);
    EXPECT_EQ(released, 1) << "let go away from the slider";
    volume.SetValue(0.5f);
    EXPECT_EQ(released, 1) << "a value set from code is no release";

    engine::Dropdown& quality = FindIn<engine::Dropdown>("Gallery/Settings/Quality Row");
    int taps = 0;
    quality.onClick.Add(this, [&taps] { ++taps; });
    Tap(CenterOf(quality.Owner()));
    Frames(1, kFrame);
    EXPECT_EQ(taps, 1);
    Ui::Control ultra;
    ASSERT_TRUE(Ui::FindControl("Ultra", ultra));
    // This tap lands on an entry of the open list, not on the dropdown itself, so the count must
    // stay at 1.
    Tap(ultra.center);
    Frames(1, kFrame);
    EXPECT_EQ(taps, 1) << "choosing an option is not a tap on the control";
    // The handlers refer to counters local to this test and are taken off before those go out of
    // scope.
    volume.onRelease.RemoveAll(this);
    quality.onClick.RemoveAll(this);
}

TEST_F(GalleryTest, TheListScrollsUnderAFingerGlidesAndSpringsBack) {
    Object& list = Find("Gallery/Scripts/Language List");
    RectTransform& content = *list.Find("Content")->Get<RectTransform>();
    Rect view = list.Get<RectTransform>()->ScreenArea();
    // Starts near the bottom edge of the list, which leaves room for an upward drag that brings
    // later items into view.
    Vec2 from(view.Center().x, view.min.y + 40);
    // Any touch number has to work, not just 0. Down, moves and up must carry the same one to
    // count as a single finger.
    Input::Submit({.kind = InputEvent::Kind::PointerDown, .touch = 3, .position = from});
    Frames(1, kFrame);
    // Six moves of 30 with a frame after each: 180 units in 0.1 s, which gives the list the speed
    // it glides on with after the release.
    for (int step = 1; step <= 6; ++step) {
        Input::Submit({.kind = InputEvent::Kind::PointerMove, .touch = 3, .position = from + Vec2(0, 30.0f * step)});
        Frames(1, kFrame);
    }
    Input::Submit({.kind = InputEvent::Kind::PointerUp, .touch = 3, .position = from + Vec2(0, 180)});
    Frames(1, kFrame);
    float released = content.anchoredPosition.y;
    EXPECT_GT(released, 100);
    Frames(3, kFrame);
    EXPECT_GT(content.anchoredPosition.y, released) << "keeps gliding";
    // Pulled down past its top, it springs back to rest at the top.
    Input::Submit({.kind = InputEvent::Kind::PointerDown, .touch = 3, .position = from});
    // All ten moves fall into one frame and end 2000 below the start, far past the list's top and
    // off the screen.
    for (int step = 1; step <= 10; ++step)
        Input::Submit({.kind = InputEvent::Kind::PointerMove, .touch = 3, .position = from - Vec2(0, 200.0f * step)});
    Input::Submit({.kind = InputEvent::Kind::PointerUp, .touch = 3, .position = from - Vec2(0, 2000)});
    Frames(1, kFrame);
    // Position 0 is the list's top and greater values show later items, so a negative one means
    // the content hangs below its top edge.
    EXPECT_LT(content.anchoredPosition.y, -50);
    Frames(120, kFrame);
    EXPECT_NEAR(content.anchoredPosition.y, 0, 1);
}

TEST_F(GalleryTest, TheMouseWheelScrollsTheListUnderThePointerWithinItsEnds) {
    Object& list = Find("Gallery/Scripts/Language List");
    RectTransform& content = *list.Find("Content")->Get<RectTransform>();
    Vec2 over = CenterOf(list);
    // A negative wheel amount moves towards later items, one wheelStep for each unit: -2 gives +2
    // steps.
    Input::Submit({.kind = InputEvent::Kind::Scroll, .position = over, .scroll = {0, -2}});
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 2 * list.Get<ScrollView>()->wheelStep);
    // Far more than the two steps needed to get back. Unlike a drag, the wheel does not pull the
    // list past its end, so it reads 0 after a single frame.
    Input::Submit({.kind = InputEvent::Kind::Scroll, .position = over, .scroll = {0, 50}});
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0) << "stops at the top";
    // The amount is negative on purpose: the list stands at its top, where a positive one would
    // change nothing even if the list did take it.
    Input::Submit({.kind = InputEvent::Kind::Scroll, .position = Vec2(5, 5), .scroll = {0, -2}});
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0) << "not over the list";
}

TEST_F(GalleryTest, RevealBringsAnItemToTheListsMiddleOrAsNearAsItsEndsAllow) {
    Object& list = Find("Gallery/Scripts/Language List");
    ScrollView& scroll = *list.Get<ScrollView>();
    RectTransform& content = *list.Find("Content")->Get<RectTransform>();
    const std::vector<Object*>& items = content.Owner().Children();
    // With five items or more the first, the middle and the last are different ones: of five, the
    // middle has index 2.
    ASSERT_GE(items.size(), 5u);
    // Area, not ScreenArea, for the view as well as the items: the two may only be compared within
    // the same space.
    Rect view = list.Get<RectTransform>()->Area();
    auto middle = [](const Rect& area) { return (area.min.y + area.max.y) / 2; };

    RectTransform& inner = *items[items.size() / 2]->Get<RectTransform>();
    scroll.Reveal(inner);
    Frames(2, kFrame);
    EXPECT_NEAR(middle(inner.Area()), middle(view), 1) << "an item in the middle of the list comes to the middle";

    RectTransform& last = *items.back()->Get<RectTransform>();
    scroll.Reveal(last);
    Frames(2, kFrame);
    EXPECT_GE(last.Area().min.y, view.min.y);
    // There is nothing below the last item to fill half a list, so it cannot come to the middle:
    // the content's lower edge stops at the view's lower edge.
    EXPECT_NEAR(content.Area().min.y, view.min.y, 1) << "the last item stands at the bottom, the list not pulled past";

    scroll.Reveal(*items.front()->Get<RectTransform>());
    Frames(2, kFrame);
    EXPECT_NEAR(content.anchoredPosition.y, 0, 0.01f) << "the first item leaves the list at its top";
}

TEST_F(GalleryTest, ThePausedGameKeepsAWorkingMenu) {
    // At time scale 0 the UI still runs: taps land, and a flicked list glides on unscaled time.
    Time::SetScale(0);
    Tap(CenterOf(Find("Gallery/Settings/Buttons/Garage")));
    EXPECT_EQ(Status(), "garage pressed");
    Object& list = Find("Gallery/Scripts/Language List");
    RectTransform& content = *list.Find("Content")->Get<RectTransform>();
    Vec2 from(CenterOf(list).x, list.Get<RectTransform>()->ScreenArea().min.y + 40);
    Pointer(InputEvent::Kind::PointerDown, from);
    Frames(1, kFrame);
    // Five moves of 25, a frame each, make a flick of 125 units while game time stands still.
    for (int step = 1; step <= 5; ++step) {
        Pointer(InputEvent::Kind::PointerMove, from + Vec2(0, 25.0f * step));
        Frames(1, kFrame);
    }
    Pointer(InputEvent::Kind::PointerUp, from + Vec2(0, 125));
    Frames(1, kFrame);
    float released = content.anchoredPosition.y;
    Frames(5, kFrame);
    EXPECT_GT(content.anchoredPosition.y, released);
    // The time scale is static state and is put back, so nothing after this runs in a paused game.
    Time::SetScale(1);
}

TEST_F(GalleryTest, LooksRightOnNarrowAndUltraWideScreens) {
    // The pictures are there to be looked at; they go to the temporary folder, never into the checkout.
    std::string folder = ::testing::TempDir() + "crumple-ui-shots";
    std::filesystem::create_directories(folder);
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2560, 1080), Vec2(1024, 768)}) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Frames(1, kFrame);
        // As large as the screen, so that a screen position can be used directly as a pixel
        // position below.
        Texture picture(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The background's top byte is 0x3A, or 58. The check for more than 200 below therefore
        // fails if the button is not painted at its place.
        picture.Fill(0x3A4350FF);
        testing_support::Rasterise(ScreenUi(), picture);
        std::string name = fmt::format("{}/gallery-{}x{}.png", folder, screen.x, screen.y);
        ASSERT_TRUE(testing_support::WritePng(picture, name));
        SCOPED_TRACE("the picture: " + name);
        // Both panels stay on the screen whatever its shape.
        for (const char* panel : {"Gallery/Settings", "Gallery/Scripts"}) {
            Rect area = Find(panel).Get<RectTransform>()->ScreenArea();
            EXPECT_GE(area.min.x, 0) << panel << " at " << screen.x;
            EXPECT_LE(area.max.x, screen.x) << panel << " at " << screen.x;
        }
        // The accent-filled "Drive" button is drawn where its rectangle is.
        Vec2 drive = CenterOf(Find("Gallery/Settings/Buttons/Drive"));
        uint32_t pixel = picture.GetPixel(static_cast<int>(drive.x) - 30, static_cast<int>(drive.y) + 25);
        EXPECT_GT(pixel >> 24, 200u) << std::hex << pixel;
    }
}

TEST_F(GalleryTest, EnterAnswersTheTopmostVisibleDialogAsATapWould) {
    // Builds a screen with two buttons of which only "yes" answers Enter. The counter is taken by
    // reference and must outlive the screen.
    auto dialog = [](const std::string& name, int order, int& answers) -> Object& {
        Object& screen = content::kit::Screen(name, order);
        Button& yes = content::kit::Button(screen, name + " yes", true);
        yes.Owner().Get<RectTransform>()->Pin({0.5f, 0.5f}, {300, 90});
        yes.submitOnEnter = true;
        yes.onClick.Add(&screen, [&answers] { ++answers; });
        content::kit::Button(screen, name + " no").Owner().Get<RectTransform>()->Pin({0.5f, 0.2f}, {300, 90});
        return screen;
    };
    int lower = 0, upper = 0;
    dialog("lower", 10, lower);
    Object& top = dialog("upper", 20, upper);
    Frames(1, kFrame);
    // A frame after each key lets each be answered by itself: two keys, two answers, both to the
    // dialog of order 20.
    for (const char* key : {"Return", "Keypad Enter"}) {
        Key(key);
        Frames(1, kFrame);
    }
    EXPECT_EQ(upper, 2) << "the dialog in front answers, on either Enter";
    EXPECT_EQ(lower, 0);
    top.SetActive(false);
    Key("Return");
    Frames(1, kFrame);
    EXPECT_EQ(lower, 1) << "with the front one gone, the one behind it";
    Object& cover = content::kit::Screen("cover", 30);
    NewObject("shade", &cover).Add<RectTransform>().Stretch();
    // The image is what hides the buttons behind it. This screen has order 30 and no button of its
    // own, so Enter finds nobody to answer.
    cover.Find("shade")->Add<Image>();
    Frames(1, kFrame);
    Key("Return");
    Frames(1, kFrame);
    EXPECT_EQ(lower, 1) << "an answer hidden under something else is not given";
}
