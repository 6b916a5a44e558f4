/*
 * Clicks one language tile and checks both results: the current language changes and the choice is
 * written to the preferences. The fixture first sets up a data folder of its own and the tile
 * scene's text tables, so a stored choice from elsewhere cannot interfere. LanguageController,
 * Toggle and LangToggle share the tile's object, and a single click has to serve them all.
 */
#include "game/hud/text/language_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "framework/framework_test.h"
#include "framework/localisation/lang_toggle.h"
#include "framework/localisation/languages.h"

using namespace framework;

class LanguageControllerTest : public testing_support::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        UseOwnDataFolder();
        UseTextTables("TileScene");
    }
};

TEST_F(LanguageControllerTest, ATappedTileSwitchesTheLanguageAndStoresTheChoice) {
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
    engine::Object& canvas = engine::NewObject("Canvas");
    canvas.Add<engine::RectTransform>();
    canvas.Add<engine::Canvas>();
    engine::Object& tile = engine::NewObject("Russian", &canvas);
    tile.Add<engine::RectTransform>().sizeDelta = {200, 60};
    engine::Image& flag = tile.Add<engine::Image>();
    tile.Add<LanguageController>();
    tile.Add<engine::Toggle>().targetGraphic = flag;
    tile.Add<LangToggle>([](LangToggle& made) { made.lang = Language::Russian; });
    engine::Loop::Frame(0.02);
    // The fallback of -1 tells an absent entry from a stored language, and this check shows that
    // building the tile writes nothing.
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLanguageCustom", -1), -1) << "nothing is stored before a tap";

    engine::Ui::Click(tile);
    EXPECT_EQ(Languages::GetLanguage(), Language::Russian) << "the tap still reaches the tile's toggle";
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLanguageCustom", -1), static_cast<int>(Language::Russian));
}
