/*
 * Drives the hidden entry to the developer menu twice: first in pieces, with a recording listener
 * in place of the window, then whole, from taps on a button through the code field to the menu and
 * back. The pieces meet in the static OnAccessWindowShown event, which carries the scene to return
 * to, so both fixtures clear it before and after each test. A scene must be loaded before the
 * taps, because its name is what the gate hands back on closing.
 */
#include "game/services/hidden_information.h"

#include <fstream>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "framework/framework_test.h"

namespace {

class HiddenMenuTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Settings are read from the data folder and one test writes a file there, so the folder
        // has to be the test's own.
        UseOwnDataFolder();
        engine::Scenes::Register("Garage", [](engine::Scene&) {});
        engine::Scenes::Load("Garage");
        HiddenInformation::OnAccessWindowShown.Clear();
        // Keeps the scene name handed over by the event and counts the raises, so a test can tell
        // that the gate was asked for and where it would return. The lambda captures the fixture,
        // which is why TearDown clears the event before the fixture goes.
        HiddenInformation::OnAccessWindowShown.Add(static_cast<engine::Tracked*>(nullptr), &opened,
                                                   [this](const std::string& back) { returnTo = back, ++opened; });
    }
    void TearDown() override {
        HiddenInformation::OnAccessWindowShown.Clear();
        FrameworkTest::TearDown();
    }
    // The sixth tap loads another scene while the test goes on using the returned reference, so
    // the owner is kept across scenes. One frame passes before the first tap.
    HiddenInformation& Gesture() {
        HiddenInformation& gesture = engine::NewObject("Version label").Add<HiddenInformation>();
        engine::KeepAcrossScenes(gesture.Owner());
        Frames(1, 0.02);
        return gesture;
    }
    int opened = 0;
    std::string returnTo;
};

TEST_F(HiddenMenuTest, TheSixthTapWithinEightSecondsOpensTheGate) {
    HiddenInformation& gesture = Gesture();
    for (int i = 0; i < 5; ++i) gesture.Tap();
    EXPECT_EQ(opened, 0);
    // 9 * 50 frames of 0.02 s make 9 seconds, one more than the burst may last.
    Frames(9 * 50, 0.02);  // the burst ran out: the count starts again
    EXPECT_EQ(gesture.clicksInRow, 0);
    for (int i = 0; i < 5; ++i) gesture.Tap();
    EXPECT_EQ(opened, 0);
    gesture.Tap();
    EXPECT_EQ(opened, 1);
    // The listener got the name of the scene that was active before the tap, although the menu
    // scene is active by now: the name has to be taken before the load.
    EXPECT_EQ(returnTo, "Garage");
    EXPECT_EQ(engine::Scenes::Active().Name(), HiddenInformation::kMenuScene);
    gesture.active = false;
    // Ten taps would be enough for the threshold of six, so a count still at zero shows that an
    // inactive gesture does not even count.
    for (int i = 0; i < 10; ++i) gesture.Tap();
    EXPECT_EQ(gesture.clicksInRow, 0);
    EXPECT_EQ(opened, 1);
}

TEST_F(HiddenMenuTest, TheGateOpensOnlyForTheCodeInTheSettings) {
    const HiddenMenuSettings settings = HiddenMenuSettings::Load();
    EXPECT_EQ(settings.access_code, "7394");
    AccessGateWindow gate(settings.access_code, "Garage");
    int succeeded = 0;
    gate.OnSuccess.Add(static_cast<engine::Tracked*>(nullptr), &succeeded, [&](const std::string&) { ++succeeded; });
    // Nothing, a shortened code, a lengthened one, a different one and one with a leading space:
    // the comparison is exact, with no trimming and no prefix match.
    for (const char* wrong : {"", "739", "73940", "0000", " 7394"}) EXPECT_FALSE(gate.CheckValidPassword(wrong));
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(gate.CheckValidPassword(settings.access_code));
    EXPECT_EQ(succeeded, 1);
    for (const std::string& line : testing_support::WarningLines())
        EXPECT_EQ(line.find(settings.access_code), std::string::npos) << "the code never reaches the log";

    // An empty entry equals an empty code, so a bare comparison would let it through; the unset
    // code has to be refused on its own.
    AccessGateWindow unset("", "Garage");
    unset.OnSuccess.Add(static_cast<engine::Tracked*>(nullptr), &succeeded, [&](const std::string&) { ++succeeded; });
    EXPECT_FALSE(unset.CheckValidPassword("")) << "without a code in the settings the gate opens for nobody";
}

TEST_F(HiddenMenuTest, APlayerFileOfTheSameNameSetsTheCode) {
    // An ofstream creates the file but not its folder, so the folder comes first. The stream on
    // the next line is a temporary that closes at the end of its statement, so the text is on disk
    // before Load reads it.
    std::filesystem::create_directories(ownFolder + "/settings");
    std::ofstream(ownFolder + "/" + HiddenMenuSettings::kPath) << R"({"access_code": "1234"})";
    EXPECT_EQ(HiddenMenuSettings::Load().access_code, "1234");
}

}  // namespace

#include "content/screens/services/developer_menu.h"
#include "engine/ui/widgets.h"
#include "framework/core/channel_log.h"
#include "framework/core/editor_bridge.h"
#include "game/services/app_services.h"
#include "game/services/developer_menu_view.h"

namespace {

class DeveloperMenuTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        // Cleared before RegisterDeveloperMenu, so that no earlier listener answers the taps and
        // whatever the registration adds stays in place.
        HiddenInformation::OnAccessWindowShown.Clear();
        content::RegisterDeveloperMenu();
        engine::Scenes::Register("Garage", [](engine::Scene&) {});
        engine::Scenes::Load("Garage");
        AppServices::Start();
    }
    void TearDown() override {
        AppServices::Stop();
        HiddenInformation::OnAccessWindowShown.Clear();
        FrameworkTest::TearDown();
    }
    /// Whether `control` or something under it shows `label`.
    static bool Labelled(engine::Object& control, const std::string& label) {
        // The caption may sit on the control itself or at any depth below it; the search goes
        // depth first and wants the whole text to match.
        if (engine::Text* text = control.Get<engine::Text>(); text && text->text == label) return true;
        for (engine::Object* child : control.Children())
            if (Labelled(*child, label)) return true;
        return false;
    }
    // Looks at the components of the active scene's root objects only, not at their children, and
    // gives null when no root has a T. The views must therefore sit on roots to be found.
    template <class T>
    static T* Find() {
        for (engine::Object* root : engine::Scenes::Active().Roots())
            if (T* found = root->Get<T>()) return found;
        return nullptr;
    }
};

TEST_F(DeveloperMenuTest, TapsAndTheCodeOpenTheMenuAndCloseReturns) {
    engine::Object& label = engine::NewObject("Version label");
    engine::Button& button = label.Add<engine::Button>();
    label.Add<HiddenInformation>();
    engine::KeepAcrossScenes(label);
    Frames(1, 0.02);
    // The taps go through the button instead of Tap(), so they count only if HiddenInformation has
    // hooked itself to the button beside it.
    for (int i = 0; i < 6; ++i) button.onClick.Raise();
    Frames(2, 0.02);
    ASSERT_EQ(engine::Scenes::Active().Name(), HiddenInformation::kMenuScene);
    EXPECT_FALSE(HiddenInformation::isOpened) << "the gate is no menu";
    AccessGateView* gate = Find<AccessGateView>();
    ASSERT_TRUE(gate);
    gate->code->SetText("0000");
    gate->enter->onClick.Raise();
    Frames(1, 0.02);
    EXPECT_FALSE(Find<DeveloperMenuView>()) << "a wrong code leaves the gate";
    // Read from the same settings as the gate's own code, so the walk still works when the
    // configured code changes.
    gate->code->SetText(HiddenMenuSettings::Load().access_code);
    gate->enter->onClick.Raise();
    Frames(2, 0.02);
    DeveloperMenuView* menu = Find<DeveloperMenuView>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(HiddenInformation::isOpened);
    EXPECT_FALSE(Find<AccessGateView>());
    EXPECT_FALSE(menu->rateApp->Owner().ActiveSelf()) << "no store address, no button";
    const std::string& info = menu->buildInfo->text;
    const std::string_view app = framework::kApplicationIdentifier;
    EXPECT_TRUE(info.starts_with(app)) << info;
    // The five characters right after the identifier are the colon, the space and the opening bold
    // tag.
    EXPECT_EQ(info.compare(app.size(), 5, ": <b>"), 0) << info;
    EXPECT_NE(info.find("</b> Merrowin: <b>7.11.0</b>\n"), std::string::npos) << info;
    EXPECT_NE(info.find("\nCore: "), std::string::npos) << info;
    EXPECT_NE(info.find(" RAM: "), std::string::npos) << info;
    EXPECT_NE(info.back(), '\n') << "the text never ends in an empty line";
    // The service row, then the log switches, as a tester finds them.
    struct Control {
        const char* row;
        int index;
        const char* label;
    };
    for (const Control& c :
         {Control{"Service", 0, "Rate app"}, Control{"Service", 1, "Test Helper"}, Control{"Service", 2, "Clear data"},
          Control{"Service", 3, "Close"}, Control{"Switches", 0, "Debug Tarvo"}, Control{"Switches", 1, "Debug Ads"}}) {
        // Rows are found by their path under the menu's owner and controls by their place in the
        // row, so moving or renaming either fails here.
        engine::Object* row = menu->Owner().Find(std::string("DeveloperMenu/Page/Content/") + c.row);
        ASSERT_TRUE(row) << c.row;
        // Has to be an ASSERT: the next line indexes the children with this number.
        ASSERT_LT(c.index, static_cast<int>(row->Children().size())) << c.row;
        EXPECT_TRUE(Labelled(*row->Children()[static_cast<size_t>(c.index)], c.label)) << c.row << " " << c.index;
    }
    ASSERT_TRUE(menu->debugTarvo);
    menu->debugTarvo->SetIsOn(true);
    EXPECT_TRUE(framework::TarvoDebugExtensions::IsEnabled(framework::TarvoDebug::Analytics))
        << "on forces every channel on, even one whose rule keeps it off";
    menu->debugTarvo->SetIsOn(false);
    EXPECT_FALSE(framework::TarvoDebugExtensions::IsEnabled(framework::TarvoDebug::Analytics));
    menu->close->onClick.Raise();
    Frames(2, 0.02);
    EXPECT_EQ(engine::Scenes::Active().Name(), "Garage");
    EXPECT_TRUE(HiddenInformation::isOpened) << "for the rest of the game";
}

}  // namespace
