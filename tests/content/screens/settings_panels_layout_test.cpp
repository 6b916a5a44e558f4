// The settings pages as laid out on a wide and a tall phone screen, in the languages whose labels run longest.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "content/content.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/settings_panels.h"
#include "engine/os/screen.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/framework_test.h"
#include "framework/localisation/localization_manager.h"
#include "game/shell/menu/menu_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kMostFrames = 500;
constexpr float kLeastGapInEms = 0.5f;  ///< of the value's text size, between its end and the slider's knob

class SettingsPanelsLayoutTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        content::RegisterAll();
        engine::Scenes::Start("MainMenu");
        Frames(2, kFrame);
    }
    void TearDown() override {
        engine::Screen::SetSize(widthBefore_, heightBefore_);
        FrameworkTest::TearDown();
    }
    static bool Speak(framework::Language language) {
        framework::LocalizationManager::SetLanguage(language);
        for (int frame = 0; frame < kMostFrames && framework::LocalizationManager::loaded_text_lang() != language;
             ++frame) {
            engine::Loop::Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return framework::LocalizationManager::loaded_text_lang() == language;
    }
    int widthBefore_ = engine::Screen::Width(), heightBefore_ = engine::Screen::Height();
};

}  // namespace

// Each camera slider's name and value ("G-Forces Affect: 0.0") stands on one line left of the slider, so that the
// knob at 0 never covers the value.
TEST_F(SettingsPanelsLayoutTest, EveryCameraValueFitsBesideItsSliderOnWideAndTallScreensInEachLanguage) {
    engine::Object& screen = content::kit::Screen("Pause Menu", 0);
    menuController& menu = screen.Add<menuController>();
    content::menu::AddSettingsPanels(screen, menu, {.camera = true, .centred = true});
    Frames(1, kFrame);  // the menu opens on its first panel at its start
    menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings);
    engine::Object* page = screen.Find("Camera Settings");
    ASSERT_TRUE(page);

    struct Size {
        int width, height;
    };
    for (framework::Language language : {framework::Language::English, framework::Language::Russian}) {
        ASSERT_TRUE(Speak(language));
        for (Size size : {Size{1280, 720}, Size{640, 1136}}) {
            engine::Screen::SetSize(size.width, size.height);
            // The value labels take their new sizes in the frame after the language or the screen changed.
            Frames(2, kFrame);
            engine::Ui::LayoutAll();
            int rows = 0;
            for (engine::Slider* slider : page->GetAllInChildren<engine::Slider>()) {
                slider->SetValue(0);  // the knob at the row's left end, nearest the label
                engine::Ui::LayoutAll();
                engine::Object& row = *slider->Owner().Parent();
                engine::Text* label = nullptr;
                for (engine::Object* child : row.Children())
                    if (engine::Text* text = child->Get<engine::Text>()) label = text;
                ASSERT_TRUE(label) << row.name;
                SCOPED_TRACE(label->text + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
                const engine::Text::Layout& drawn = label->CurrentLayout();
                EXPECT_TRUE(drawn.fits) << "the name and value run out of their box";
                float textEnd = label->Box().ScreenArea().min.x + drawn.size.x;
                float knobStart = slider->handle->ScreenArea().min.x;
                EXPECT_GE(knobStart - textEnd, drawn.pixelSize * kLeastGapInEms) << "the knob at 0 crowds the value";
                ++rows;
            }
            EXPECT_EQ(rows, 6) << "fields of view, distance, height, shake and g-force";
        }
    }
}
