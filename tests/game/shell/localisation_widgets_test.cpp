// The menus' language widgets: the picker, dropdowns of text keys and labels that follow a language change.

#include <chrono>
#include <thread>

#include "engine/scene/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/framework_test.h"
#include "framework/localisation/language_text_key.h"
#include "framework/localisation/languages.h"
#include "game/shell/localisation/dropdown_localization.h"
#include "game/shell/localisation/localization_change_dropdown.h"
#include "game/shell/localisation/localized_format_rich_text.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {
constexpr double kFrame = 0.02;
// With the 1 ms sleep after each frame this allows a table at least half a second of real time,
// and 10 s of game time, before a test gives up on it.
constexpr int kMostFrames = 500;
}  // namespace

// Starts each test with the English table loaded from the test's own settings, so widgets made in
// a test body find their texts at once.
class LocalisationWidgetsTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        engine::Scenes::Register("Menu", [](engine::Scene&) {});
        engine::Scenes::Load("Menu");
        TarvoSettingsData& settings = TarvoSettings::Settings();
        // The format, path and languages have to be in place before Initialize(), which starts
        // loading the English table on the strength of them.
        settings.locale_text_format = TextFormat::JsonSingleRoot;
        settings.localized_text_path = PathInfo("text/", "");
        settings.available_languages = {Language::English, Language::Russian};
        LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::English);
        // A fatal failure in SetUp() makes the test framework skip the body, so a missing table
        // shows up here once and not as a row of wrong texts.
        ASSERT_TRUE(TableIs(Language::English));
    }
    // Runs frames until the wanted table is loaded, or gives up after kMostFrames. A table already
    // there costs no frame, and the final comparison counts one that arrives in the very last
    // frame.
    static bool TableIs(Language language) {
        for (int frame = 0; frame < kMostFrames && LocalizationManager::loaded_text_lang() != language; ++frame) {
            engine::Loop::Frame(kFrame);
            // Loading may need real time and not just game frames, so the loop does not race
            // through its frames faster than a load could finish.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return LocalizationManager::loaded_text_lang() == language;
    }
    static engine::Dropdown& NewDropdown(const char* name) {
        engine::Object& object = engine::NewObject(name);
        object.Add<engine::RectTransform>();
        return object.Add<engine::Dropdown>();
    }
};

TEST_F(LocalisationWidgetsTest, ALanguageChangeRetextsTheOptionsAndKeepsTheChoiceMadeSinceTheyOpened) {
    engine::Dropdown& quality = NewDropdown("Quality");
    quality.options = {"a", "b", "c"};
    quality.SetValueWithoutNotify(0);
    // The fields are filled in the callback, and the options are expected in English right after
    // Add() without a frame between, so the component must find its dropdown and keys already set.
    quality.Owner().Add<DropdownLocalization>([&](DropdownLocalization& made) {
        made.dropdown = quality;
        made.optionsKey = {"quality_low", "quality_medium", "quality_high"};
    });
    EXPECT_EQ(quality.options, (std::vector<std::string>{"Low", "Medium", "High"}));

    int changes = 0;
    quality.onValueChanged.Add(&quality, [&](int) { ++changes; });
    quality.SetValue(2);  // the player's choice after the panel opened
    // The player's own choice has just counted as a change. Clearing the counter leaves only what
    // the language switch might announce.
    changes = 0;
    LocalizationManager::SetLanguage(Language::Russian);
    // SetLanguage() does not promise the table on return, so the texts are compared after it has
    // arrived.
    ASSERT_TRUE(TableIs(Language::Russian));
    EXPECT_EQ(quality.options, (std::vector<std::string>{"Низкая", "Средняя", "Высокая"}));
    // The value was 0 when the component was added. Getting 0 here would mean that the re-texting
    // restored that old choice over the player's.
    EXPECT_EQ(quality.Value(), 2);
    EXPECT_EQ(changes, 0);  // re-texting is not a choice
    ExpectErrors(0);
}

TEST_F(LocalisationWidgetsTest, ThePickerListsOfferedLanguagesByTheirOwnNamesAndSwitchesEveryLabel) {
    engine::Object& row = engine::NewObject("Row");
    row.Add<engine::RectTransform>();
    engine::Text& label = row.Add<engine::Text>();
    label.text = "Language";
    row.Add<framework::LanguageTextKey>([&](framework::LanguageTextKey& made) {
        made.text_key = "language";
        made.text = label;
    });
    engine::Dropdown& picker = NewDropdown("Language");
    // The options follow available_languages from SetUp() in order, and the value starts at the
    // index of the current language, here 0 for English.
    picker.Owner().Add<LocalizationChangeDropdown>([&](LocalizationChangeDropdown& made) { made._dropdown = picker; });
    EXPECT_EQ(picker.options, (std::vector<std::string>{"English", "Русский"}));
    EXPECT_EQ(picker.Value(), 0);

    // SetValue() notifies its listeners, and the picker's listener is what changes the language.
    // The test makes no SetLanguage() call of its own.
    picker.SetValue(1);
    ASSERT_TRUE(TableIs(Language::Russian));
    EXPECT_EQ(label.text, "Язык");
    EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
    picker.SetValue(0);
    ASSERT_TRUE(TableIs(Language::English));
    EXPECT_EQ(label.text, "Language");
    ExpectErrors(0);
}

TEST_F(LocalisationWidgetsTest, AFormattedTextPutsTheKeysTextInItsFormatAfterItsPrefixAndFollowsTheLanguage) {
    engine::Object& object = engine::NewObject("Quality");
    object.Add<engine::RectTransform>();
    engine::Text& text = object.Add<engine::Text>();
    object.Add<LocalizedFormatRichText>([&](LocalizedFormatRichText& made) {
        // The doubled backslash puts a backslash and the letter n into the prefix, as text typed
        // into a field would have, and the component turns the pair into a real line break.
        made._prefix = "Graphics\\n";
        made._format = "<b>{0}</b> ({0})";
        made._key = "quality_low";
        made._richText = text;
    });
    EXPECT_EQ(text.text, "Graphics\n<b>Low</b> (Low)");
    LocalizationManager::SetLanguage(Language::Russian);
    ASSERT_TRUE(TableIs(Language::Russian));
    EXPECT_EQ(text.text, "Graphics\n<b>Низкая</b> (Низкая)");
    ExpectErrors(0);
}

TEST(LocalizedFormat, APrefixBreaksItsLinesAndAFormatWithoutAPlaceholderStandsAsWritten) {
    struct Case {
        const char* prefix;
        const char* format;
        const char* composed;
    };
    // The text replaces each {0}, so two placeholders give it twice. A format without one drops
    // the text altogether: "x" and "no value" give "xno value".
    const Case cases[] = {{"", "{0}", "Low"},
                          {"a\\nb\\n", "{0}!", "a\nb\nLow!"},
                          {"x", "no value", "xno value"},
                          {"", "{0}{0}", "LowLow"}};
    for (const Case& c : cases)
        EXPECT_EQ(LocalizedFormatRichText::Compose(c.prefix, c.format, "Low"), c.composed) << c.prefix << c.format;
}

namespace {
/// How often a readiness check said each.
struct Readiness {
    int ready = 0, notReady = 0;
};
/// An inactive object with a readiness check that counts into `told`.
engine::Object& ReadinessCheck(Readiness& told) {
    engine::Object& object = engine::NewObject("Check");
    // Switched off before the check is added, so that the first enabling happens in the test,
    // after both listeners are attached.
    object.SetActive(false);
    IsLocalizationReadyOnEnableComponent& check = object.Add<IsLocalizationReadyOnEnableComponent>();
    // The listeners hold a reference to the caller's counters, which therefore have to outlive the
    // last time the object is enabled.
    check._onReady.Add(&object, [&told] { ++told.ready; });
    check._onNotReady.Add(&object, [&told] { ++told.notReady; });
    return object;
}
}  // namespace

TEST_F(LocalisationWidgetsTest, TheReadinessCheckTellsWhetherATableIsLoadedEachTimeItsObjectIsEnabled) {
    Readiness told;
    engine::Object& object = ReadinessCheck(told);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Two enablings give two answers. The switching off between them is not reported, and neither
    // was making the object.
    EXPECT_EQ(told.ready, 2);
    EXPECT_EQ(told.notReady, 0);
    ExpectErrors(0);
}

// Derives from the framework's fixture directly, so the table that LocalisationWidgetsTest loads
// in its SetUp() is not there.
class NoTextTableTest : public testing_support::FrameworkTest {};

TEST_F(NoTextTableTest, WithoutATableTheReadinessCheckSaysNotReadyAndAFormattedTextIsLeftAsItIs) {
    Readiness told;
    engine::Object& object = ReadinessCheck(told);
    engine::Text& text = object.Add<engine::Text>();
    text.text = "as made";
    object.Add<LocalizedFormatRichText>([&](LocalizedFormatRichText& made) {
        made._key = "quality_low";
        made._richText = text;
    });
    // Enabling the object wakes the check and the formatted text together. The frame after it
    // gives the text a chance to be overwritten, so that "as made" proves it was left alone.
    object.SetActive(true);
    engine::Loop::Frame(kFrame);
    EXPECT_EQ(told.ready, 0);
    EXPECT_EQ(told.notReady, 1);
    EXPECT_EQ(text.text, "as made");
}

TEST(LanguageNames, EachLanguageIsWrittenAsItsSpeakersWriteItAndUnknownOnesSaySo) {
    struct Case {
        Language language;
        const char* name;
    };
    // Basque and None take the same fallback name, so a language without a written name still
    // gives the picker something to show.
    const Case cases[] = {{Language::English, "English"},
                          {Language::Russian, "Русский"},
                          {Language::Japanese, "日本語"},
                          {Language::Basque, LocalizationChangeDropdown::kUnknownLanguage},
                          {Language::None, LocalizationChangeDropdown::kUnknownLanguage}};
    for (const Case& c : cases) EXPECT_EQ(LocalizationChangeDropdown::NativeName(c.language), c.name);
}
