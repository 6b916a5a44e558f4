// The framework's overlays: the dialogue panel's blocker, the message box and its chain, the loading line, the quit
// question, the key listener and the tap receivers they stand on.

#include "content/screens/framework/framework_panels.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/os/browser.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/widgets.h"
#include "framework/core/tarvo_settings.h"
#include "framework/framework_test.h"
#include "framework/input/key_listener.h"
#include "framework/input/pointer_click_handler.h"
#include "framework/ui/layout/rect_transform_utils.h"
#include "framework/ui/panels/canvas_blocker.h"
#include "framework/ui/panels/dialogue_panel.h"
#include "framework/ui/panels/quit_menu.h"
#include "framework/ui/panels/service_message.h"
#include "framework/ui/panels/warning_panel.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {
// Seconds of game time per frame; the frame counts below are chosen against delays and fades given
// in seconds.
constexpr double kFrame = 0.02;

// Submits a full press and release. Handlers hear of it when the next frame runs, so callers
// follow this with Frames.
void Press(const char* key) {
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
    engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = key});
}
}  // namespace

class PanelsTest : public testing_support::UiFrameworkTest {
protected:
    static engine::Object& NewCanvas(const char* name) {
        engine::Object& root = engine::NewObject(name);
        root.Add<engine::RectTransform>();
        root.Add<engine::Canvas>();
        return root;
    }
    /// The box as the game builds it.
    static void UseGameTemplates() { content::RegisterFrameworkPanels(); }
    // Boxes are children of the service container. One that is already being destroyed can still
    // be listed there, so it is not counted.
    static int LiveBoxes() {
        int count = 0;
        for (engine::Object* child : ServiceContainer::gameObject().Children())
            count += child->Get<WarningPanel>() && !child->Destroying();
        return count;
    }
};

TEST_F(PanelsTest, TheKeyListenerWakesForHandlersTellsEachOfThemAndSleepsWithoutThem) {
    struct Listener : engine::Component {
        int heard = 0;
        // Adds one only for the back key, so any other key reaching the listener would leave the
        // count unchanged.
        void Heard(const std::string& key) { heard += key == KeyListener::kBackKey; }
    };
    Listener& a = engine::NewObject("A").Add<Listener>();
    Listener& b = engine::NewObject("B").Add<Listener>();
    KeyListener::Listen(&a, &Listener::Heard);
    KeyListener::Listen(&b, &Listener::Heard);
    EXPECT_TRUE(KeyListener::Awake());
    Press("Escape");
    Press("Space");  // not listed: nobody hears it
    Frames(2, kFrame);
    // The press and release together count as one, and the second frame does not repeat it.
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);

    KeyListener::StopListening(&a, &Listener::Heard);
    EXPECT_TRUE(KeyListener::Awake());
    KeyListener::StopListening(&b, &Listener::Heard);
    EXPECT_FALSE(KeyListener::Awake());
    KeyListener::Listen(&b, &Listener::Heard);
    EXPECT_TRUE(KeyListener::Awake());
    // The listener is awake only while it has both a handler and a key to watch. Here the handler
    // stays and the key goes, and adding the key back wakes it.
    KeyListener::RemoveKey(KeyListener::kBackKey);
    EXPECT_FALSE(KeyListener::Awake());
    KeyListener::AddKey(KeyListener::kBackKey);
    KeyListener::AddKey(KeyListener::kBackKey);  // listed once
    EXPECT_EQ(KeyListener::Keys().size(), 1u);
    EXPECT_TRUE(KeyListener::Awake());
    ExpectErrors(0);
}

TEST_F(PanelsTest, ATapReceiverIgnoresASwitchedOffControlAndACentredPivotLeavesTheElementInPlace) {
    engine::Object& canvas = NewCanvas("Canvas");
    engine::Object& element = engine::NewObject("Button", &canvas);
    engine::RectTransform& box = element.Add<engine::RectTransform>();
    box.Pin({0, 0}, {200, 100}, {50, 60});
    box.pivot = engine::Vec2(0);
    engine::Selectable& control = element.Add<engine::Selectable>();
    element.Add<engine::Image>();
    PointerClickHandler& handler = element.Add<PointerClickHandler>();
    int taps = 0;
    // Both handlers stay registered, so one accepted tap raises the count by two.
    handler.OnClick([&](const engine::PointerEvent&) { ++taps; }).OnClick([&](const engine::PointerEvent&) { ++taps; });
    control.interactable = false;
    engine::Ui::Click(element);
    EXPECT_EQ(taps, 0);
    control.interactable = true;
    handler.selectable = nullptr;  // a receiver without a control of its own takes every tap
    engine::Ui::Click(element);
    EXPECT_EQ(taps, 2);

    // Area is valid only after a layout, so one is run before each reading.
    engine::Ui::LayoutAll();
    engine::Rect before = box.Area();
    // Moving the pivot from a corner to the centre would shift the element by half its size, so
    // its position has to be corrected by the same amount for the corners to stay put.
    RectTransformUtils::CenterPivot(box);
    engine::Ui::LayoutAll();
    EXPECT_EQ(box.pivot, engine::Vec2(0.5f));
    EXPECT_EQ(box.Area().min, before.min);
    EXPECT_EQ(box.Area().max, before.max);
    // The product of no factors is one, which leaves whatever it multiplies unchanged.
    EXPECT_EQ(RectTransformUtils::MultiplyV2({}), engine::Vec2(1));
    ExpectErrors(0);
}

TEST_F(PanelsTest, ADialoguePanelStartsClosedAndItsBlockerIgnoresTheTapThatOpenedIt) {
    engine::Object& root = NewCanvas("Settings");
    engine::Object& blocker = engine::NewObject("Blocker", &root);
    blocker.Add<engine::RectTransform>();
    engine::Object& body = engine::NewObject("Body", &root);
    body.Add<engine::RectTransform>();
    body.Add<engine::CanvasGroup>();
    // The parts are handed over inside Add, so the panel knows what to close when it is created.
    DialoguePanel& panel = root.Add<DialoguePanel>([&](DialoguePanel& made) {
        made.pannel = body;
        made.blocker = blocker;
    });
    std::vector<bool> told;
    panel.OnVisibleChanged.Add(this, nullptr, [&](bool visible) { told.push_back(visible); });
    Frames(1, kFrame);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_EQ(body.LocalScale(), engine::Vec3(0));

    panel.ShowPannel(true, true);
    EXPECT_TRUE(body.ActiveSelf());
    // This is the same kind of tap that may have opened the panel. Without the delay it would
    // close the panel again at once.
    engine::Ui::Click(blocker);  // within the animation's time: ignored
    Frames(3, kFrame);
    EXPECT_TRUE(panel.isVisible());
    // With the three frames before, 0.46 seconds have passed, by which time the growing animation
    // has ended and taps on the blocker count.
    Frames(20, kFrame);
    EXPECT_NEAR(body.LocalScale().x, 1, 1e-5f);
    engine::Ui::Click(blocker);
    // The panel counts as closed from the tap on, while its objects stay active until the
    // shrinking ends.
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(body.Get<engine::CanvasGroup>()->blocksRaycasts) << "a shrinking panel takes no more taps";
    Frames(20, kFrame);
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_FALSE(blocker.ActiveSelf());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));  // it was closed at creation, before anyone listened
    ExpectErrors(0);
}

TEST_F(PanelsTest, ASettingsPanelTellsItsShowingUnderItsOwnName) {
    engine::Object& root = NewCanvas("Settings");
    engine::Object& body = engine::NewObject("Body", &root);
    body.Add<engine::RectTransform>();
    // No blocker is given, so the panel must also work without one.
    SettingsPanel& panel = root.Add<SettingsPanel>([&](SettingsPanel& made) { made.pannel = body; });
    std::vector<bool> told;
    panel.OnSettingsShown.Add(this, nullptr, [&](bool visible) { told.push_back(visible); });
    panel.OpenSettingsPannel();
    panel.ShowPannel(false, false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(PanelsTest, AMessageBoxChainsItsPartsAndClosesOnceWhateverAsksItTo) {
    UseGameTemplates();
    WarningPanel& box = WarningPanel::Show("Saved.");
    EXPECT_TRUE(WarningPanel::IsShown());
    EXPECT_FALSE(box.is_empty_prefab);
    EXPECT_EQ(box.warning_text->text, "Saved.");
    EXPECT_TRUE(box.warning_text->Owner().ActiveInHierarchy());
    // No title was passed, so its object is hidden instead of showing an empty line.
    EXPECT_FALSE(box.tigle_text->Owner().ActiveInHierarchy());
    EXPECT_EQ(OrderedViewsManager::Orders().size(), 1u);

    int cancels = 0, closes = 0;
    // Both calls ask the box to close, and the second has no action of its own. The close must
    // still run only once, and the null must be accepted.
    box.OnCancel([&] { ++cancels; }, true).OnCancel(nullptr, true);
    // This handler goes straight onto the button after OnCancel, so it runs after the close and
    // sees the box already disposed. It therefore adds one.
    box.cancel_button->onClick.Add(this, [&] { closes += box.Disposed(); });
    bool toggled = false;
    box.SetToggle(
        "Again", [&](bool on) { toggled = on; }, false);
    // Starts as true so that the check proves the toggle's false was written into it.
    bool value = true;
    EXPECT_TRUE(box.TryGetToggleValue(value));
    EXPECT_FALSE(value);
    box.toggle->SetIsOn(true);
    EXPECT_TRUE(toggled);
    // The try-later box leaves a shown box as it is.
    EXPECT_EQ(&WarningPanel::ShowWarningTryLater(), &box);
    EXPECT_EQ(box.warning_text->text, "Saved.");

    engine::Ui::Click(box.cancel_button->Owner());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(closes, 1);  // the close ran once, before the handler added after it
    EXPECT_TRUE(box.Disposed());
    EXPECT_FALSE(WarningPanel::IsShown());
    // Closing a box that is already closed must change nothing, neither a second cancel nor an
    // error.
    box.HideMessage();
    Frames(10, kFrame);
    // After 0.2 seconds the box no longer counts as shown but still exists, so its button can be
    // read below. After 0.8 seconds it is gone.
    EXPECT_EQ(LiveBoxes(), 1);  // fading out for half a second
    for (const engine::Ui::Control& control : engine::Ui::Controls())
        EXPECT_NE(control.object.Get(), &box.cancel_button->Owner()) << "a closing box takes no more taps";
    Frames(30, kFrame);
    EXPECT_EQ(LiveBoxes(), 0);
    EXPECT_TRUE(OrderedViewsManager::Orders().empty());
    ExpectErrors(0);
}

TEST_F(PanelsTest, ABoxOverTheCurtainStaysOutOfTheOrderedViewsAndATimedOneClosesItself) {
    UseGameTemplates();
    WarningPanel& over = WarningPanel::Show("Over", true, true);
    EXPECT_TRUE(OrderedViewsManager::Orders().empty());
    // The box is placed above the curtain through its canvas order, which takes the place of an
    // entry in the ordered views.
    EXPECT_GT(over.Owner().Get<engine::Canvas>()->sortingOrder, over.orderBelowFade);
    // A second box becomes the current one; the first stays until closed.
    WarningPanel& under = WarningPanel::Show("Under");
    EXPECT_EQ(WarningPanel::Instance(), &under);
    EXPECT_FALSE(over.Disposed());
    // Closes after one second: 40 frames are 0.8 seconds and leave it open, 55 frames are 1.1 and
    // close it.
    under.HideMessage(1);
    Frames(40, kFrame);
    EXPECT_FALSE(under.Disposed());
    Frames(15, kFrame);
    EXPECT_TRUE(under.Disposed());
    // The fade's tap closes after the actions it was given, whatever order they came in.
    std::vector<std::string> calls;
    // The first call already asks for closing, yet the second action must run too, so the close is
    // held back until after every action.
    over.OnFadeClick([&] { calls.push_back("first"); }, true).OnFadeClick([&] { calls.push_back("second"); }, true);
    engine::Ui::Click(over.Owner());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(over.Disposed());
    ExpectErrors(0);
}

TEST_F(PanelsTest, TheUpdateBoxOpensTheGamesOwnStorePageAndStaysUp) {
    UseGameTemplates();
    std::vector<std::string> opened;
    // The opener records the address and reports success, so no real browser starts. It refers to
    // a local vector and must be removed before the test ends.
    engine::Browser::SetOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    WarningPanel& box = WarningPanel::ShowUpdateApplication();
    EXPECT_EQ(box.warning_text->text, "Please update!");
    EXPECT_EQ(box.tigle_text->text, "Update is available!");
    EXPECT_TRUE(OrderedViewsManager::Orders().empty()) << "over the curtain, outside the ordered views";
    engine::Ui::Click(box.accept_button->Owner());
    // Removed before the assertion below, which leaves the test at once on failure and would
    // otherwise keep an opener that points at a dead vector.
    engine::Browser::SetOpener({});
    // Inside the referrer the equals sign and the ampersand are percent-encoded, so that they stay
    // part of its value and do not start new parameters of the outer address.
    ASSERT_EQ(opened, (std::vector<std::string>{"market://details?id=games.crumple.crash"
                                                "&referrer=utm_source%3DOpenSelf%26utm_medium%3Dcrumple_game"}));
    EXPECT_EQ(opened.front(), ConstSettings::GetApplicationMarketURL());
    EXPECT_FALSE(box.Disposed()) << "the box waits for the player to come back updated";
    ExpectErrors(0);
}

TEST_F(PanelsTest, WithoutTemplatesTheBoxAndTheLineAreStandInsThatTakeEveryCall) {
    // Templates that make no box and no line stand for missing ones (a registered template cannot be taken back).
    engine::Resources::RegisterTemplate(std::string(WarningPanel::kTemplatePath), [](engine::Object&) {});
    // These registrations replace the real templates and last beyond this test, which is why the
    // tests that need a real box register the game's templates themselves.
    engine::Resources::RegisterTemplate(std::string(ServiceMessage::kTemplatePath), [](engine::Object&) {});
    WarningPanel& box = WarningPanel::Show("Nothing to show");
    EXPECT_TRUE(box.is_empty_prefab);
    bool value = false;
    // Every call returns the box even though it has no controls, so game code can chain calls
    // without checking for a missing one.
    box.SetTitle("t").OnAccept([] {}).SetEndlessProgress(true).SetProgress(0.5f);
    // False tells the caller that there is no toggle, so value must not be taken as an answer.
    EXPECT_FALSE(box.TryGetToggleValue(value));
    box.HideMessage();
    Frames(1, kFrame);
    EXPECT_FALSE(WarningPanel::IsShown());
    ServiceMessage& line = ServiceMessage::Show("Loading", 1);
    EXPECT_TRUE(line.is_empty_prefab);
    ServiceMessage::Hide();
    ExpectErrors(0);
}

TEST_F(PanelsTest, TheLoadingLineGoesToItsPlaceAndHidesAfterItsTime) {
    UseGameTemplates();
    ServiceMessage& line = ServiceMessage::Show("Loading", 1);
    EXPECT_TRUE(line.Owner().ActiveSelf());
    line.SetPosition(7);
    // The pivot and the anchor move together; changing one alone would leave the line off its
    // place.
    EXPECT_EQ(line.message->Box().pivot, engine::Vec2(0.5f, 0));
    EXPECT_EQ(line.message->Box().anchorMin, engine::Vec2(0.5f, 0));
    line.SetAlligment(2);
    EXPECT_EQ(line.message->horizontal, engine::Text::Align::End);
    EXPECT_EQ(line.message->vertical, engine::Text::Align::Start);
    // The line was shown for one second: at 0.8 seconds it is still there and at 1.1 it has hidden
    // itself.
    Frames(40, kFrame);
    EXPECT_TRUE(line.Owner().ActiveSelf());
    Frames(15, kFrame);
    EXPECT_FALSE(line.Owner().ActiveSelf());
    ExpectErrors(0);
}

TEST_F(PanelsTest, TheBackKeyOpensTheQuitQuestionAndASecondPressClosesIt) {
    UseGameTemplates();
    QuitMenu& quit = engine::NewObject("Quit").Add<QuitMenu>();
    Press("Escape");
    Frames(1, kFrame);
    ASSERT_TRUE(quit.IsOpen());
    // The quit question uses the shared message box, so its text is found through the current
    // WarningPanel.
    EXPECT_EQ(WarningPanel::Instance()->warning_text->text, quit.defaultMessage);
    EXPECT_TRUE(WarningPanel::Instance()->accept_button->Owner().ActiveInHierarchy());
    // The open question still listens for the back key, so the same press that opened it now
    // closes it.
    Press("Escape");
    Frames(1, kFrame);
    EXPECT_FALSE(quit.IsOpen());
    // A blocker tells whoever listens when it locks the screen and when it is tapped.
    std::vector<bool> locks;
    int taps = 0;
    // Added before the blocker exists, because the lock is announced as soon as the component
    // joins an active object. Switching the object off announces the unlock.
    CanvasBlocker::OnCanvasLocked.Add(this, nullptr, [&](bool locked) { locks.push_back(locked); });
    CanvasBlocker::OnClick.Add(this, nullptr, [&] { ++taps; });
    engine::Object& screen = engine::NewObject("Blocker");
    screen.Add<engine::RectTransform>();
    screen.Add<CanvasBlocker>();
    engine::Ui::Click(screen);
    screen.SetActive(false);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(taps, 1);
    // The events are static and the handlers refer to local variables, so they are cleared before
    // those go out of scope.
    CanvasBlocker::OnCanvasLocked.Clear();
    CanvasBlocker::OnClick.Clear();
    ExpectErrors(0);
}
