/*
 * Drives the language controls through real components on a canvas, with small JSON tables written
 * to a temporary folder. The fixture prepares the folder, the device locale and a toggle template,
 * but leaves start-up of the localisation to each test, so the state before any table is loaded
 * can be checked too. A click changes the language, the table is then read on another thread, and
 * the texts, flag and caption follow once it has arrived. Waits for tables therefore use
 * RealFramesUntil, while slides need only simulated frames.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "framework/framework_test.h"
#include "framework/localisation/lang_button.h"
#include "framework/localisation/lang_toggle.h"
#include "framework/localisation/language_text.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/sliding_panel.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {
constexpr double kFrame = 0.02;
// Key under which SetUp registers the toggle template and the tests look it up.
constexpr const char* kToggleTemplate = "test/LangToggle";

// Makes a tiny texture of which only the name counts, since the button takes the language from it.
// Tests compare the returned pointers to see which flag is shown.
std::shared_ptr<engine::Texture> Flag(const char* name) {
    constexpr int kFlagPixels = 4;
    auto flag = std::make_shared<engine::Texture>(kFlagPixels, kFlagPixels);
    flag->name = name;
    return flag;
}
}  // namespace

/// A UI scene with text tables of its own: a data folder that sees the game's data plus a "play_btn" table.
class LanguageControlsTest : public testing_support::UiFrameworkTest {
protected:
    // The order matters: the game's data folder is listed before CRUMPLE_DATA points to the new
    // one, and the tables are written before anything can load them.
    void SetUp() override {
        UiFrameworkTest::SetUp();
        std::string own = UseOwnDataFolder();
        dataFolder = own + "/data";
        std::filesystem::create_directories(dataFolder + "/langtest");
        // Links each entry of the game's data instead of copying it. The removal of the folder at
        // the end deletes the links and not what they point to. An entry called "langtest" would
        // clash with the directory just made, and creating the link would throw.
        for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::DataFolder()))
            std::filesystem::create_directory_symlink(entry.path(),
                                                      dataFolder + "/" + entry.path().filename().string());
        WriteTable("english", "Play");
        WriteTable("russian", "Играть");
        setenv("CRUMPLE_DATA", dataFolder.c_str(), 1);
        UseTextTables("LangScene", "langtest/");
        canvas = &engine::NewObject("Canvas");
        canvas->Add<engine::RectTransform>();
        canvas->Add<engine::Canvas>();
        // The builder runs for each instance, so every toggle gets its own image and components.
        // LangToggle is added last, when the Image and Toggle are already on the object.
        engine::Resources::RegisterTemplate(kToggleTemplate, [](engine::Object& root) {
            root.Add<engine::RectTransform>().sizeDelta = {200, 60};
            engine::Image& flag = root.Add<engine::Image>();
            engine::Toggle& toggle = root.Add<engine::Toggle>();
            toggle.targetGraphic = flag;
            root.Add<LangToggle>();
        });
    }
    void TearDown() override {
        unsetenv("CRUMPLE_DATA");
        UiFrameworkTest::TearDown();
    }
    // Writes a table with one entry; "Play" gives {"data": [{"key": "play_btn", "text": "Play"}]}.
    // The text goes in unescaped, so it must hold no quotes or backslashes. The temporary stream
    // closes at the end of the statement, which leaves the file complete for the reader.
    void WriteTable(const char* lang, const char* play) {
        std::ofstream(dataFolder + "/langtest/" + lang + ".json")
            << R"({"data": [{"key": "play_btn", "text": ")" << play << R"("}]})";
    }
    // Language::None names no language, so the device locale decides: English under the fixture's
    // en_GB.
    void StartLocalisation() {
        LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
    }
    // The element already has its RectTransform, so callers get that one to adjust it rather than
    // adding another.
    engine::Object& Element(const char* name, engine::Object& parent, engine::Vec2 size = {300, 80}) {
        engine::Object& made = engine::NewObject(name, &parent);
        made.Add<engine::RectTransform>().sizeDelta = size;
        return made;
    }
    std::string dataFolder;
    engine::Object* canvas = nullptr;
};

TEST_F(LanguageControlsTest, ATappedToggleChangesTheLanguageAndTheTextsFollow) {
    engine::Object& label = Element("Play", *canvas);
    engine::Text& play = label.Add<engine::Text>();
    play.text = "authored";
    label.Add<LanguageText>();
    EXPECT_EQ(play.text, "authored") << "before any table the authored text stands";
    StartLocalisation();
    ASSERT_TRUE(RealFramesUntil([&] { return play.text == "Play"; }));

    engine::Object& list = Element("List", *canvas);
    list.Add<engine::ToggleGroup>();
    LangToggle* entries[2] = {};
    const Language langs[2] = {Language::English, Language::Russian};
    for (int i = 0; i < 2; ++i) {
        engine::Object& made = engine::Instantiate(*engine::Resources::FindTemplate(kToggleTemplate), &list);
        // Sharing one group is what switches English off when Russian is tapped.
        made.Get<engine::Toggle>()->group = *list.Get<engine::ToggleGroup>();
        entries[i] = made.Get<LangToggle>();
        // The language is set only after Instantiate has returned, so the toggles' state is
        // checked after a further frame.
        entries[i]->lang = langs[i];
    }
    engine::Object& german = engine::Instantiate(*engine::Resources::FindTemplate(kToggleTemplate), &list);
    german.Get<LangToggle>()->lang = Language::German;
    engine::Loop::Frame(kFrame);
    EXPECT_FALSE(german.ActiveSelf()) << "a language the game does not offer is hidden";
    EXPECT_TRUE(entries[0]->Owner().Get<engine::Toggle>()->IsOn()) << "the current language starts switched on";
    EXPECT_FALSE(entries[1]->Owner().Get<engine::Toggle>()->IsOn());

    engine::Ui::Click(entries[1]->Owner());
    EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
    ASSERT_TRUE(RealFramesUntil([&] { return play.text == "Играть"; }));
    EXPECT_FALSE(entries[0]->Owner().Get<engine::Toggle>()->IsOn()) << "the group lets one language be on";

    label.SetActive(false);
    engine::Ui::Click(entries[0]->Owner());
    // The hidden label can't show that the table has arrived, so the wait watches the loaded
    // language instead.
    ASSERT_TRUE(RealFramesUntil([] { return LocalizationManager::loaded_text_lang() == Language::English; }));
    EXPECT_EQ(play.text, "Играть") << "a hidden text waits";
    // No frame runs between this and the check: the text must catch up during activation itself.
    label.SetActive(true);
    EXPECT_EQ(play.text, "Play") << "and catches up when shown";
    ExpectErrors(0);
}

TEST_F(LanguageControlsTest, TheButtonShowsTheFlagAndCaptionAndBuildsOneToggleAFlag) {
    StartLocalisation();
    ASSERT_TRUE(RealFramesUntil([] { return LocalizationManager::loaded_text_lang() == Language::English; }));
    engine::Object& settingsRow = Element("Row", *canvas);
    engine::Object& buttonObject = Element("LangButton", settingsRow);
    engine::Image& image = buttonObject.Add<engine::Image>();
    engine::Text& caption = Element("Caption", buttonObject).Add<engine::Text>();
    engine::Object& holder = Element("Toggles", *canvas);
    holder.Add<engine::ToggleGroup>();
    // A leftover child that SpawnToggles has to clear before it adds its own.
    Element("Stale", holder);
    auto english = Flag("english"), russian = Flag("Russian"), russianLater = Flag("RUSSIAN");
    ExpectErrors(1);  // the flag named by a code rather than a language
    LangButton& button = buttonObject.Add<LangButton>([&](LangButton& made) {
        // The position in this array is what lang_icons stores. Index 1 names no language and logs
        // the expected error, and index 2 is null and is skipped without one. Indices 3 and 4 both
        // mean Russian whatever their case, and the later one wins, hence Russian at 4.
        made.lang_array = {english, Flag("Flag_EN"), nullptr, russian, russianLater};
        made.parentSettings = settingsRow;
        made.toggles_parrent = holder;
        made.toggle_prefab = engine::Resources::FindTemplate(kToggleTemplate);
        made.language_text = caption;
    });
    EXPECT_EQ(button.lang_icons, (std::map<Language, int>{{Language::English, 0}, {Language::Russian, 4}}));
    EXPECT_TRUE(settingsRow.ActiveSelf()) << "two languages are offered";
    EXPECT_EQ(button.GetButtonImage(), &image);
    EXPECT_EQ(image.texture, english);
    EXPECT_EQ(caption.text, "Language: English");

    button.SpawnToggles();
    engine::Loop::Frame(kFrame);
    ASSERT_EQ(holder.ChildCount(), 2) << "the stale child went, one toggle a flag came";
    // The toggle is named after the language and not after its texture: "Russian", although the
    // flag used is called "RUSSIAN".
    engine::Object& second = *holder.Children()[1];
    EXPECT_EQ(second.name, "Russian");
    EXPECT_EQ(second.Get<engine::Image>()->texture, russianLater);
    EXPECT_EQ(second.Get<engine::Toggle>()->group.Get(), holder.Get<engine::ToggleGroup>());

    engine::Ui::Click(second);
    ASSERT_TRUE(RealFramesUntil([] { return LocalizationManager::loaded_text_lang() == Language::Russian; }));
    EXPECT_EQ(image.texture, russianLater);
    EXPECT_EQ(caption.text, "Язык: Русский");

    // Some languages have a caption of their own wording, and Finnish has just its name. Arabic
    // gets the English form. The function is static, so the languages need not be offered.
    struct Caption {
        Language lang;
        const char* text;
    };
    for (Caption c : {Caption{Language::Hindi, "भाषा हिंदी"}, Caption{Language::Finnish, "Suomalainen"},
                      Caption{Language::Arabic, "Language: Arabic"}})
        EXPECT_EQ(LangButton::GetLangText(c.lang), c.text);
}

TEST_F(LanguageControlsTest, WithOneLanguageOfferedTheButtonHidesItsRow) {
    // The setting must change before the button is added, because the row is checked right after
    // that without a frame in between.
    TarvoSettings::Settings().available_languages = {Language::English};
    engine::Object& settingsRow = Element("Row", *canvas);
    Element("LangButton", settingsRow).Add<LangButton>([&](LangButton& made) { made.parentSettings = settingsRow; });
    EXPECT_FALSE(settingsRow.ActiveSelf());
    ExpectErrors(0);  // hidden with its row, the button never looks for the flag it does not have
}

TEST_F(LanguageControlsTest, TheListSlidesOutScrollsToTheLanguageAndTurnsBackMidway) {
    engine::Object& panelObject = Element("Panel", *canvas, {300, 200});
    engine::Object& arrow = Element("Arrow", *canvas, {40, 40});
    engine::Object& viewObject = Element("View", panelObject, {300, 200});
    engine::ScrollView& view = viewObject.Add<engine::ScrollView>();
    engine::Object& content = Element("Content", viewObject, {300, 600});
    view.content = content.Get<engine::RectTransform>();
    const Language langs[] = {Language::English, Language::French, Language::Russian};
    for (int i = 0; i < 3; ++i) {
        engine::Object& entry = Element("Entry", content, {300, 200});
        // Stacks the entries from the top at y 200, 0 and -200, which fills the 600 units of
        // content with three rows of 200.
        entry.Get<engine::RectTransform>()->anchoredPosition = {0, 200.0f - 200.0f * i};
        entry.Add<LangToggle>([&](LangToggle& made) { made.lang = langs[i]; });
    }
    // Replaces the en_GB locale set by the fixture, whose TearDown unsets the variable in any
    // case. It has to come before the panel is made and scrolls to the current language.
    setenv("LC_ALL", "ru_RU.UTF-8", 1);  // before start-up the current language is the device's
    ASSERT_EQ(Languages::GetLanguage(), Language::Russian);
    SlidingPanel& panel = panelObject.Add<SlidingPanel>([&](SlidingPanel& made) {
        made.Rotator = arrow.Get<engine::RectTransform>();
        // One panel height downwards: with a height of 200 the open position is (0, -200).
        made.slide_direction = {0, -1};
    });
    ASSERT_EQ(panel.children.size(), 2u) << "French is not offered, so its entry is left out";
    EXPECT_FALSE(panel.sliderShown);
    // Russian is index 1 of the two remaining entries, so its scroll position is 1, the end of the
    // list. NormalisedPosition counts the other way: 0 at the last entry and 1 at the first.
    EXPECT_EQ(panel.GetScrollPos(1), 1);
    engine::Loop::Frame(kFrame);
    const engine::Vec2 open = panel.GetSlidingTarget(true);
    EXPECT_EQ(open, engine::Vec2(0, -200));

    panel.ShowMenu();
    EXPECT_TRUE(panel.isMoving);
    for (int frame = 0; frame < 10; ++frame) engine::Loop::Frame(kFrame);  // 0.2 s of the half-second slide
    // At 40% of the time an even slide would stand at -80. The wide bounds leave room for easing
    // but still rule out a panel that has not moved or has already arrived.
    engine::Vec2 midway = panel.Slider->anchoredPosition;
    EXPECT_LT(midway.y, -40);
    EXPECT_GT(midway.y, -160);
    EXPECT_NEAR(view.NormalisedPosition().y, 0, 1e-3) << "scrolled to the last entry, the current language";
    float turned = panel.RotatorAngle();
    EXPECT_GT(turned, 20);

    panel.ShowMenu();  // pressed again on the way: back from where it stands, no jump
    EXPECT_FALSE(panel.sliderShown);
    // One frame must move the panel back a little, by less than 20 of its 200 units. A restart
    // from the fully open position would break the first check, and a jump to the closed one the
    // second.
    engine::Loop::Frame(kFrame);
    EXPECT_GT(panel.Slider->anchoredPosition.y, midway.y);
    EXPECT_LT(panel.Slider->anchoredPosition.y, midway.y + 20);
    EXPECT_LT(panel.RotatorAngle(), turned);
    ASSERT_TRUE(FramesUntil([&] { return !panel.isMoving; }));
    EXPECT_NEAR(panel.Slider->anchoredPosition.y, 0, 1e-3);
    EXPECT_NEAR(panel.RotatorAngle(), 0, 1e-3);

    panel.ScrollToActive(0);
    engine::Loop::Frame(kFrame);
    EXPECT_NEAR(view.NormalisedPosition().y, 1, 1e-3) << "the first entry at the top";
    ExpectErrors(0);
}

TEST_F(LanguageControlsTest, AListWithoutAScrollViewWarnsAndStillSlides) {
    engine::Object& panelObject = Element("Panel", *canvas, {300, 200});
    // With default_hidden off the panel counts as shown from the start, so the first ShowMenu
    // closes it.
    SlidingPanel& panel = panelObject.Add<SlidingPanel>([](SlidingPanel& made) { made.default_hidden = false; });
    EXPECT_TRUE(panel.sliderShown);
    // Must be an ASSERT: calling back() on an empty list is undefined.
    ASSERT_FALSE(testing_support::WarningLines().empty());
    EXPECT_NE(testing_support::WarningLines().back().find("SlidingPanel have no ScrollRect in childrens"),
              std::string::npos);
    panel.Slider->anchoredPosition = {0, -200};  // where the scene shows it open
    panel.ShowMenu();
    EXPECT_FALSE(panel.sliderShown);
    ASSERT_TRUE(FramesUntil([&] { return !panel.isMoving; }));
    EXPECT_NEAR(panel.Slider->anchoredPosition.y, 0, 1e-3);
    // The missing view is reported as a warning only and adds no error.
    ExpectErrors(0);
}
