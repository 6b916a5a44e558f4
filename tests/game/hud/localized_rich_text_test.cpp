#include <stdlib.h>

#include <chrono>
#include <thread>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "framework/framework_test.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/localization_manager.h"
#include "game/hud/text/localized_rich_text.h"

using namespace framework;

namespace {
constexpr double kFrame = 0.02;
constexpr int kMostFrames = 1500;

class LocalizedRichTextTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        engine::Scenes::Register("TextScene", [](engine::Scene&) {});
        engine::Scenes::Load("TextScene");
        TarvoSettingsData& settings = TarvoSettings::Settings();
        settings.locale_text_format = TextFormat::JsonSingleRoot;
        settings.localized_text_path = PathInfo("text/", "");
        settings.available_languages = {Language::English, Language::Russian};
        setenv("LC_ALL", "en_GB.UTF-8", 1);
    }
    void TearDown() override {
        unsetenv("LC_ALL");
        FrameworkTest::TearDown();
    }
    static engine::Text& Label(engine::Object& parent, const std::string& key, const std::string& authored) {
        engine::Object& made = engine::NewObject(key.empty() ? "unkeyed" : key, &parent);
        engine::Text& text = made.Add<engine::Text>();
        text.text = authored;
        made.Add<LocalizedRichText>([key](LocalizedRichText& bound) { bound.key = key; });
        return text;
    }
    template <class Done>
    static bool FramesUntil(Done done) {
        for (int frame = 0; frame < kMostFrames && !done(); ++frame) {
            engine::Loop::Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

}  // namespace

TEST_F(LocalizedRichTextTest, FollowsTheLanguageWhileEnabledAndKeepsAnUnkeyedText) {
    engine::Object& holder = engine::NewObject("holder");
    engine::Text& yes = Label(holder, "yes", "authored");
    engine::Text& unkeyed = Label(holder, "", "Plain");
    engine::Loop::Frame(kFrame);
    EXPECT_EQ(yes.text, "authored") << "before any table is loaded the authored text stands";

    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
    ASSERT_TRUE(FramesUntil([&] { return LocalizationManager::loaded_text_lang() != Language::None; }));
    Languages::SetLanguage(Language::Russian);
    ASSERT_TRUE(FramesUntil([&] { return yes.text == "Да"; })) << "a language switch re-texts it";

    holder.SetActive(false);
    Languages::SetLanguage(Language::English);
    ASSERT_TRUE(FramesUntil([&] { return LocalizationManager::GetString("yes") == "Yes"; }));
    EXPECT_EQ(yes.text, "Да") << "a disabled text does not react";
    holder.SetActive(true);
    EXPECT_EQ(yes.text, "Yes") << "and shows the current language once enabled again";
    EXPECT_EQ(unkeyed.text, "Plain");
}
