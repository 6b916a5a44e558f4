/*
 * Checks that a keyed text follows the current language while enabled, catches up when enabled
 * again, and leaves an unkeyed text alone. Tables become available only some frames after a
 * request, so the test waits on conditions instead of counting frames.
 */
#include "game/hud/text/localized_rich_text.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "framework/framework_test.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/localization_manager.h"

using namespace framework;

namespace {
constexpr double kFrame = 0.02;

class LocalizedRichTextTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        UseTextTables("TextScene");
    }
    static engine::Text& Label(engine::Object& parent, const std::string& key, const std::string& authored) {
        engine::Object& made = engine::NewObject(key.empty() ? "unkeyed" : key, &parent);
        engine::Text& text = made.Add<engine::Text>();
        text.text = authored;
        // The key is captured by value and set while the component is being added, so it is in
        // place before the first frame.
        made.Add<LocalizedRichText>([key](LocalizedRichText& bound) { bound.key = key; });
        return text;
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
    ASSERT_TRUE(RealFramesUntil([&] { return LocalizationManager::loaded_text_lang() != Language::None; }));
    Languages::SetLanguage(Language::Russian);
    ASSERT_TRUE(RealFramesUntil([&] { return yes.text == "Да"; })) << "a language switch re-texts it";

    holder.SetActive(false);
    Languages::SetLanguage(Language::English);
    // The wait asks the manager, not the label, because the disabled label is expected to keep its
    // Russian text.
    ASSERT_TRUE(RealFramesUntil([&] { return LocalizationManager::GetString("yes") == "Yes"; }));
    EXPECT_EQ(yes.text, "Да") << "a disabled text does not react";
    holder.SetActive(true);
    // No frame runs in between, so enabling must refresh the text at once.
    EXPECT_EQ(yes.text, "Yes") << "and shows the current language once enabled again";
    EXPECT_EQ(unkeyed.text, "Plain");
}
