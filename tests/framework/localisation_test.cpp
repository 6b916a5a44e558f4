/*
 * Checks which language the game starts in, how texts and sounds follow a change of language, and
 * what stays in use when a table cannot be had. Tests that need tables call StartLocalisation,
 * which hands the path in root to LocalizationManager, and then poll, because a table arrives some
 * frames after it is asked for. Settings, preferences, the manager and its events are reached
 * through static calls, so order matters: root, the offered languages and any listeners must be in
 * place before the start or the switch that uses them.
 */
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/audio/sound_buffer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "framework/framework_test.h"
#include "framework/localisation/language_text_key.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/loadable_lang_text.h"
#include "framework/localisation/localization_manager.h"
#include "framework/table_server.h"

using namespace framework;
using testing_support::ExpectErrors;

namespace {
// Seconds of game time in one simulated frame, so ten frames make 0.2 seconds.
constexpr double kFrame = 0.02;

}  // namespace

class LocalisationTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        UseTextTables("LangScene");
    }
    /// What a new run does: forget everything in memory, read the preferences again, make the start language ready.
    void Restart() {
        // The preferences must be reloaded before StartLocalisation, because the start language is
        // taken from the stored choice. Only what was already written survives, so a test runs a
        // frame after choosing a language and before calling this.
        engine::Loop::Reset();
        ResetFramework();
        engine::Preferences::Reload();
        engine::Scenes::Load("LangScene");
        StartLocalisation();
    }
    void StartLocalisation() {
        TarvoSettingsData& settings = TarvoSettings::Settings();
        settings.locale_text_format = TextFormat::JsonSingleRoot;
        // root is copied into the settings here. Changing root afterwards has no effect until this
        // runs again or the test assigns localized_text_path itself.
        settings.localized_text_path = PathInfo(root, "");
        // Language::None asks for no particular language, which leaves the decision to the stored
        // choice and the device.
        LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
    }
    // Runs frames until a table is loaded and the key gives exactly this text. The loaded language
    // is tested first, so GetString is not called while there is no table. A text that is already
    // current succeeds at once, so this proves a change only when the awaited text differs from
    // the present one.
    bool TextBecomes(std::string_view key, std::string_view text) {
        auto arrived = [&] {
            return LocalizationManager::loaded_text_lang() != Language::None &&
                   LocalizationManager::GetString(key, "-") == text;
        };
        return RealFramesUntil(arrived);
    }
    std::string root = "text/";
};

TEST_F(LocalisationTest, TheStartLanguageComesFromTheChoiceTheDeviceOrItsNeighbour) {
    struct Case {
        std::vector<Language> offered;
        Language stored, device;
        Language expected;
    };
    using L = Language;
    // The rows go down the order of preference. A stored language that is offered beats the device
    // (Russian over German). A stored French that is not offered is passed over. With no choice
    // stored, Ukrainian leads to its neighbour Russian. German has no neighbour among Russian and
    // French, so the first offered, Russian, is taken. With an empty list the answer is English.
    for (const Case& c :
         std::vector<Case>{{{L::English, L::Russian}, L::Russian, L::German, L::Russian},
                           {{L::English, L::Russian}, L::French, L::German, L::English},
                           {{L::English, L::Russian}, L::None, L::Ukrainian, L::Russian},
                           {{L::English, L::Spanish}, L::None, Languages::FinlterNotSupported(5), L::Spanish},
                           {{L::Chinese}, L::None, Languages::FinlterNotSupported(41), L::Chinese},
                           {{L::Russian, L::French}, L::None, L::German, L::Russian},
                           {{}, L::None, L::German, L::English}}) {
        TarvoSettings::Settings().available_languages = c.offered;
        // None is stored as a number instead of deleting the key, so the later rows also show that
        // a stored None counts as no choice. It overwrites the choice left by the row before.
        engine::Preferences::SetInt(Languages::settings_lang_pref, static_cast<int>(c.stored));
        EXPECT_EQ(Languages::DetectLanguageFor(c.device, true), c.expected)
            << engine::EnumName(c.stored) << " " << engine::EnumName(c.device);
    }
    // The key is removed so that the checks below depend on the device's language alone.
    engine::Preferences::DeleteKey(Languages::settings_lang_pref);
    // Without the availability check the device's own code stands, even one with no language.
    EXPECT_EQ(Languages::DetectLanguageFor(static_cast<Language>(kPlatformUnknown), false),
              static_cast<Language>(kPlatformUnknown));
    // The device's language is read from the environment here. Ukrainian is not offered, so the
    // checked call moves on to Russian, while GetLanguage still reports Ukrainian.
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    TarvoSettings::Settings().available_languages = {Language::English, Language::Russian};
    EXPECT_EQ(Languages::DetectLanguage(true), Language::Russian);
    EXPECT_EQ(Languages::GetLanguage(), Language::Ukrainian);  // before start-up: the device's, unchecked
}

TEST_F(LocalisationTest, ChangingTheLanguageChangesTheTextsAndSurvivesARestart) {
    std::vector<Language> heard;
    int heardKey = 0;
    // The listener is added before the start so that the first English table is heard too. Of
    // heardKey only the address is used, as part of the subscription's identity; its value is
    // never read.
    LocalizationStorage::OnLanguageLoaded.Add(this, &heardKey, [&](Language lang) { heard.push_back(lang); });
    StartLocalisation();
    EXPECT_EQ(Languages::GetLanguage(), Language::English);
    ASSERT_TRUE(TextBecomes("yes", "Yes"));
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);

    // This only tells which language would follow; the current one stays English until the next
    // line sets it.
    EXPECT_EQ(Languages::GetNextLanguage(), Language::Russian);
    Languages::SetLanguageByName("Russian");
    EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
    ASSERT_TRUE(TextBecomes("yes", "Да"));
    EXPECT_EQ(LocalizationManager::GetString("quit_question"), "Выйти из игры?");
    // A key the table lacks gives the default text when the caller passes none of its own.
    EXPECT_EQ(LocalizationManager::GetString("no such key"), "####");
    // Each table is announced once, in order of loading, and a lookup that finds nothing adds no
    // entry.
    EXPECT_EQ(heard, (std::vector<Language>{Language::English, Language::Russian}));
    Frames(1, kFrame);  // the preferences are written in the frame after the choice

    Restart();
    // The stored choice is in force straight after the start, before its table has arrived.
    EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
    ASSERT_TRUE(TextBecomes("yes", "Да"));
}

TEST_F(LocalisationTest, ATextOnScreenFollowsTheLanguageAndKeepsItsAuthoredTextForAMissingKey) {
    engine::Object& holder = engine::NewObject("Labels");
    auto label = [&holder](const char* key, const char* authored) -> engine::Text& {
        engine::Object& made = engine::NewObject(key, &holder);
        engine::Text& text = made.Add<engine::Text>();
        text.text = authored;
        // The authored text is set before this component joins the object, and the key is given
        // inside Add, so the binding has both from the beginning.
        made.Add<LanguageTextKey>([key](LanguageTextKey& bound) { bound.text_key = key; });
        return text;
    };
    engine::Text& yes = label("yes", "");
    engine::Text& missing = label("no such key", "Authored");
    EXPECT_EQ(yes.text, "") << "before any table the authored text stands";
    StartLocalisation();
    // The label itself is polled, not the manager, since the point is that the loaded table
    // reaches it without further calls.
    ASSERT_TRUE(RealFramesUntil([&] { return yes.text == "Yes"; })) << "a table that arrives later is shown";
    Languages::SetLanguage(Language::Russian);
    ASSERT_TRUE(RealFramesUntil([&] { return yes.text == "Да"; }));
    EXPECT_EQ(missing.text, "Authored") << "a key the table lacks keeps the authored text in every language";
    holder.SetActive(false);
    Languages::SetLanguage(Language::English);
    // The wait goes through the manager because the hidden label will not change and could not
    // signal the arrival.
    ASSERT_TRUE(TextBecomes("yes", "Yes"));
    EXPECT_EQ(yes.text, "Да") << "a hidden text waits";
    // No frame runs between this and the check, so the label must take the new text during
    // activation itself.
    holder.SetActive(true);
    EXPECT_EQ(yes.text, "Yes") << "and catches up when shown";
    EXPECT_EQ(missing.text, "Authored");
    ExpectErrors(0);
}

TEST_F(LocalisationTest, AnUnofferedLanguageAndAMissingTableLeaveTheTextsAsTheyWere) {
    StartLocalisation();
    ASSERT_TRUE(TextBecomes("yes", "Yes"));
    // The count covers the whole test, so the refused German and the French without a table may
    // log one error between them.
    ExpectErrors(1);
    Languages::SetLanguage(Language::German);
    // A language that is not offered is refused outright, and the current choice stays.
    EXPECT_EQ(Languages::GetLanguage(), Language::English);

    TarvoSettings::Settings().available_languages.push_back(Language::French);  // offered, but no table ships
    Languages::SetLanguage(Language::French);
    Frames(10, kFrame);
    // The chosen language and the language of the loaded texts are separate values: French is now
    // chosen while the English table goes on serving.
    EXPECT_EQ(Languages::GetLanguage(), Language::French);
    EXPECT_EQ(LocalizationManager::GetString("yes"), "Yes");
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
}

TEST_F(LocalisationTest, TablesComeFromALocalServerAndItsCopyInTheCache) {
    testing_support::TableServer server;
    // The address must be known before the start, which copies it into the settings.
    root = server.Root();
    StartLocalisation();
    ASSERT_TRUE(TextBecomes("yes", "Yes (served)"));
    // The cache path is worked out from the table's full address without an extension. The file
    // name carries the application version, so a different version looks for a different file.
    std::optional<std::string> cached = LoadableLangText::GetCachePath(root + "english");
    ASSERT_TRUE(cached);
    EXPECT_EQ(std::filesystem::path(*cached).filename(), "english" + ConstSettings::ApplicationVersion() + ".t");
    // The copy can land after the text is already in use, so the test waits for it before stopping
    // the server.
    ASSERT_TRUE(FramesUntil([&] { return engine::Files::Exists(*cached); }, kFrame, 10));

    // The next run reads the copy and asks the server nothing.
    server.Stop();
    // The count is remembered instead of a fixed number, because only requests made after the
    // restart matter here.
    int asked = server.requests;
    Restart();
    ASSERT_TRUE(TextBecomes("yes", "Yes (served)"));
    EXPECT_EQ(server.requests, asked);

    // A copy that no longer reads is thrown away and fetched again.
    testing_support::TableServer again;
    root = again.Root();
    std::optional<std::string> secondCache = LoadableLangText::GetCachePath(root + "russian");
    // The broken copy is planted before the switch, so that the loader finds it when it looks for
    // Russian.
    ASSERT_TRUE(engine::Files::WriteAtomic(*secondCache, "{broken"));
    // Only the path changes and nothing restarts, so the English table from the first server stays
    // in memory for the check below.
    TarvoSettings::Settings().localized_text_path = PathInfo(root, "");
    Languages::SetLanguage(Language::Russian);
    EXPECT_EQ(LocalizationManager::GetString("yes"), "Yes (served)");  // the old table serves until the new arrives
    ASSERT_TRUE(TextBecomes("yes", "Да (served)"));
    // The single request is for Russian. The broken copy causes no error line either, since the
    // only one logged in this test is the read error checked at the end.
    EXPECT_EQ(again.requests, 1);

    // A copy that cannot be read at all is told of, thrown away and fetched again.
    std::optional<std::string> thirdCache = LoadableLangText::GetCachePath(root + "english");
    // A directory in place of the file makes a path that exists but cannot be read as a table. An
    // earlier file has to go first, because a directory cannot be created over it.
    std::filesystem::remove(*thirdCache);
    std::filesystem::create_directories(*thirdCache);
    ExpectErrors(1);
    Languages::SetLanguage(Language::English);
    ASSERT_TRUE(TextBecomes("yes", "Yes (served)"));
    EXPECT_EQ(again.requests, 2);
    EXPECT_NE(testing_support::ErrorLines().at(0).find("LoadableLangText: Read cache error:"), std::string::npos);
}

TEST_F(LocalisationTest, ADeadServerAnErrorOrABrokenTableKeepTheGameOnWhatItHad) {
    testing_support::TableServer server;
    root = server.Root();
    StartLocalisation();
    ASSERT_TRUE(TextBecomes("yes", "Yes (served)"));

    struct Case {
        const char* what;
        int status;
        bool malformed;
        bool dead;
    };
    // The dead server comes last because Stop is not undone. The other two cases overwrite both
    // status and malformed, so nothing carries over between them.
    for (Case c : {Case{"error status", 503, false, false}, Case{"broken table", 200, true, false},
                   Case{"dead server", 200, false, true}}) {
        server.status = c.status;
        server.malformed = c.malformed;
        if (c.dead) server.Stop();
        Languages::SetLanguage(Language::Russian);
        // The failure falls back to the main language, whose table is already here.
        ASSERT_TRUE(RealFramesUntil([] { return !SceneLoaderBase::IsResourcesAreWaiting(); })) << c.what;
        // This text was correct before the switch as well, so the loop waits for the loader to
        // finish; polling for the text would pass before the failure happened.
        EXPECT_EQ(LocalizationManager::GetString("yes"), "Yes (served)") << c.what;
        EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English) << c.what;
        // Going back to English makes the next choice of Russian a real change that starts a new
        // load.
        Languages::SetLanguage(Language::English);
        Frames(2, kFrame);
    }
    // The broken table came with status 200, yet it was not kept: a table must be readable before
    // it is written to the cache.
    EXPECT_FALSE(engine::Files::Exists(*LoadableLangText::GetCachePath(root + "russian")));
}

TEST_F(LocalisationTest, WithNothingOfferedNoLanguageBecomesReady) {
    TarvoSettings::Settings().available_languages.clear();
    ExpectErrors(1);
    StartLocalisation();
    // The message names English because detection falls back to it when the list is empty.
    EXPECT_EQ(testing_support::ErrorLines().at(0),
              "Tarvo Localization ► Language are not available for project English");
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::None);
    EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
}

TEST_F(LocalisationTest, TextAskedForBeforeAnyTableGivesItsDefault) {
    ExpectErrors(1);
    EXPECT_EQ(LocalizationManager::GetString("yes", "fallback"), "fallback");
    // Without a format the lookup still returns the usual default and does not throw.
    TarvoSettings::Settings().locale_text_format = TextFormat::none;
    EXPECT_EQ(LocalizationManager::GetString("yes"), "####");
    EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::XmlSeveralRoot), ".xml");
    EXPECT_EQ(LocalizationManager::FileExtension(TextFormat::Obsolete), "");
    // Secure addresses count with any host name used here, while plain http counts for the local
    // machine and not for a named host. A relative path is not a web address.
    EXPECT_TRUE(LoadableLangText::IsWebAddress("https://tables.example/text/english"));
    EXPECT_TRUE(LoadableLangText::IsWebAddress("http://127.0.0.1:8080/text/english"));
    EXPECT_FALSE(LoadableLangText::IsWebAddress("http://tables.example/text/english"));
    EXPECT_FALSE(LoadableLangText::IsWebAddress("text/english"));
}

TEST_F(LocalisationTest, SoundsComeInTheCurrentLanguageFirstAndTheSharedOnesAfter) {
    // Each call makes a new buffer, so comparing pointers tells exactly which clip was returned,
    // though the samples are equal.
    auto clip = [] {
        std::vector<float> samples(4, 0.0f);
        return engine::SoundBuffer::FromFloat(samples, 1, 8000);
    };
    // The four are the lookup before start-up, the second clip named click, the null clip, and the
    // lookup of Horn, in that order.
    ExpectErrors(4);
    EXPECT_EQ(LocalizationManager::GetSound("Click"), nullptr);  // before start-up: the too-early error
    StartLocalisation();
    EXPECT_EQ(LocalizationManager::GetSound("Click"), nullptr);  // nothing shared at all: no fault either
    EXPECT_EQ(testing_support::ErrorLines().size(), 1u);

    std::shared_ptr<engine::SoundBuffer> click = clip(), english = clip(), russian = clip();
    engine::Resources::Register<engine::SoundBuffer>("Sounds/NonLanguage/Click", [click] { return click; });
    engine::Resources::Register<engine::SoundBuffer>("Sounds/MultiLanguage/English/Hello",
                                                     [english] { return english; });
    engine::Resources::Register<engine::SoundBuffer>("Sounds/MultiLanguage/Russian/Hello",
                                                     [russian] { return russian; });
    // A resource of another type in the shared folder must be passed over without an error, or the
    // count at the end would be five.
    engine::Resources::Register<std::string>("Sounds/NonLanguage/Notes",
                                             [] { return std::make_shared<std::string>(); });
    // The clips were registered after the first start, so start-up has to run again to take them
    // in. The error lines collected so far outlive the restart.
    Restart();
    EXPECT_EQ(LocalizationManager::GetSound("CLICK"), click);  // names ignore case
    EXPECT_EQ(LanguageAudio::GetSoundByName("click", false), click);
    EXPECT_EQ(LocalizationManager::GetSound("hello"), english);
    Languages::SetLanguage(Language::Russian);
    // Sounds switch at once, with no wait for the Russian text table.
    EXPECT_EQ(LocalizationManager::GetSound("Hello"), russian);
    EXPECT_EQ(LocalizationManager::GetSound("Click"), click);

    LocalizationManager::AddSound("click", clip(), false);  // the first of one name stays
    EXPECT_EQ(LocalizationManager::GetSound("Click"), click);
    LocalizationManager::AddSound("Horn", nullptr, true);
    // The null clip was refused, so the name is unknown and this lookup logs the fourth error.
    // Unlike the lookup before any clip was registered, a miss is now reported.
    EXPECT_EQ(LocalizationManager::GetSound("Horn"), nullptr);
    const std::vector<std::string>& errors = testing_support::ErrorLines();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_TRUE(errors[1].starts_with("Tarvo Localization ► Can't add sound [click]")) << errors[1];
    EXPECT_EQ(errors[2], "Tarvo Localization ► You try to add the NULL AudioClip");
    EXPECT_EQ(errors[3], "Tarvo Localization ► Sound [Horn] not found!");
}
