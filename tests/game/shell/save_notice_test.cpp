// The player is told, once, in the game's own message box, when the save could not be read at start-up.

#include <filesystem>

#include "content/screens/framework/framework_panels.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/localization_manager.h"
#include "framework/ui/panels/warning_panel.h"
#include "game/shell/save/player_progress_service.h"

using namespace framework;

namespace {

// Passed to the service's Initialize; the notice itself does not depend on it.
constexpr int kCatalogueSize = 82;

class SaveNoticeTest : public testing_support::UiFrameworkTest {
protected:
    // The language texts load over several frames, so this waits until a language is in place. If
    // the wait fails, the fatal assertion in SetUp keeps the test body from running.
    void SetUp() override {
        UiFrameworkTest::SetUp();
        UseOwnDataFolder();
        UseTextTables("NoticeScene");
        content::RegisterFrameworkPanels();
        LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
        ASSERT_TRUE(RealFramesUntil([] { return LocalizationManager::loaded_text_lang() != Language::None; }));
    }
    PlayerProgressService& Started() {
        // Drops what preferences hold in memory, so the service reads the file exactly as the test
        // left it.
        engine::Preferences::Reload();
        PlayerProgressService& service = engine::NewObject("---[GameContext]---").Add<PlayerProgressService>();
        service.Initialize(kCatalogueSize);
        return service;
    }
    void InLanguage(Language language, const char* yes) {
        Languages::SetLanguage(language);
        // A language change takes effect some frames later. Waiting for the word "yes" in the new
        // language makes sure that the box is not filled from the old texts.
        ASSERT_TRUE(RealFramesUntil([yes] { return LocalizationManager::GetString("yes") == yes; }));
    }
    /// The shown box's title and message.
    static std::pair<std::string, std::string> Shown() {
        WarningPanel* box = WarningPanel::Instance();
        // Without a shown box the pair is empty, so a test fails on its title comparison instead
        // of following a null pointer.
        if (!WarningPanel::IsShown() || !box || !box->warning_text) return {};
        return {box->tigle_text ? box->tigle_text->text : "", box->warning_text->text};
    }
};

}  // namespace

TEST_F(SaveNoticeTest, ADamagedSaveIsToldOnceWithWhereItsCopyIs) {
    struct Case {
        Language language;
        const char* yes;
        const char* title;
        const char* says;
    };
    const Case cases[] = {
        {Language::English, "Yes", "Your save was damaged", "could not be read"},
        {Language::Russian, "Да", "Сохранение повреждено", "не удалось прочитать"},
    };
    // Each damaged start logs one error, so two languages give two.
    testing_support::ExpectErrors(std::size(cases));
    for (const Case& c : cases) {
        InLanguage(c.language, c.yes);
        // The preferences file itself is valid JSON; only the save text inside it cannot be read,
        // which is the damaged case and not the unreadable one.
        ASSERT_TRUE(engine::Files::WriteAtomic(engine::Preferences::FilePath(), R"({"PlayerProgress": "@@"})"));
        PlayerProgressService& service = Started();
        EXPECT_FALSE(WarningPanel::IsShown()) << "nothing is shown before a menu asks";
        service.TellOfTrouble();
        auto [title, message] = Shown();
        EXPECT_EQ(title, c.title);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find(service.StartTrouble().path), std::string::npos)
            << "says where the copy is: " << message;
        EXPECT_TRUE(std::filesystem::exists(service.StartTrouble().path));
        WarningPanel::Hide();
        // Hiding takes some frames. The box has to be gone before the second call, or the check
        // after it would see the first notice.
        ASSERT_TRUE(RealFramesUntil([] { return !WarningPanel::IsShown(); }));
        service.TellOfTrouble();
        EXPECT_FALSE(WarningPanel::IsShown()) << "once a run";
        // Started() makes another object of the same name in the next round, so the old service is
        // removed first.
        engine::Destroy(service.Owner());
    }
}

TEST_F(SaveNoticeTest, AnUnreadableSaveIsToldAndASoundOneIsNot) {
    testing_support::ExpectErrors(1);
    InLanguage(Language::English, "Yes");
    PlayerProgressService& sound = Started();
    sound.TellOfTrouble();
    EXPECT_FALSE(WarningPanel::IsShown()) << "a start with no trouble shows nothing";
    engine::Destroy(sound.Owner());

    // The path has to be free before the link is made. A link that points at itself cannot be
    // opened by any user, whereas file permissions would not stop root.
    std::filesystem::remove(engine::Preferences::FilePath());
    std::filesystem::create_symlink(engine::Preferences::FilePath(), engine::Preferences::FilePath());
    PlayerProgressService& service = Started();
    service.TellOfTrouble();
    auto [title, message] = Shown();
    EXPECT_EQ(title, "Saving is off");
    EXPECT_NE(message.find(engine::Preferences::FilePath()), std::string::npos) << message;
    // Here nothing was copied aside, so the message names the preferences file itself and warns
    // that progress will be lost.
    EXPECT_NE(message.find("will not be saved"), std::string::npos) << message;
}
