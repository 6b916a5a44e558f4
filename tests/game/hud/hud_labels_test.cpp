// Two small HUD pieces: the fuel tank's floating label and the bot damage slider.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/damage/visuals/gas_tank.h"
#include "game/hud/views/damage_settigs.h"
#include "game/hud/world/fuel_capacity_ui.h"
#include "game/shell/boot/session_data_manager.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// TearDown undoes what a test leaves in static state: the stored session values and the
// gasTank::instance pointer. Both go before the base teardown, so the pointer does not outlive the
// scene's objects into the next test.
class HudLabelsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        SessionDataManager::ClearAllData();
        gasTank::instance = nullptr;
        EngineTest::TearDown();
    }
};

}  // namespace

TEST(FuelCapacityText, TellsTheFuelInTheTankOfTheFullTanksLitres) {
    EXPECT_EQ(fuelCapacityUI::CapacityText(1, 35), " CAPACITY: 35.0/35L");
    EXPECT_EQ(fuelCapacityUI::CapacityText(0.5f, 35), " CAPACITY: 17.5/35L");
    // 0.25 of 60.5 is 15.125, printed with one decimal as 15.1, while the full amount keeps only
    // the decimals it has: 35 and 60.5.
    EXPECT_EQ(fuelCapacityUI::CapacityText(0.25f, 60.5f), " CAPACITY: 15.1/60.5L");
    // The input is a fraction of the screen from its bottom left corner and the result counts from
    // the centre: (0.75 - 0.5) * 1920 = 480 and (0.25 - 0.5) * 1080 = -270.
    Vec2 at = fuelCapacityUI::AnchoredPosition({0.75f, 0.25f}, {1920, 1080});
    EXPECT_EQ(at, Vec2(480, -270)) << "from the HUD's middle";
}

TEST_F(HudLabelsTest, TheFuelLabelWaitsToBeShownThenFollowsTheTankAndFoldsAwayBehindTheCamera) {
    Object& eye = NewObject("camera");
    Camera& view = eye.Add<Camera>();
    Object& tankObject = NewObject("gas tank");
    tankObject.SetPosition({0, 0, 10});
    MeshRenderer& tankMesh = NewObject("tank mesh", &tankObject).Add<MeshRenderer>();
    gasTank& tank = tankObject.Add<gasTank>([&](gasTank& t) {
        t.mesh = tankMesh;
        t.fill = 0.5f;
    });
    gasTank::instance = tank;  // no level driver here, so the tank does not publish itself

    Object& holder = NewObject("fuel label");
    Object& panel = NewObject("panel", &holder);
    RectTransform& box = panel.Add<RectTransform>();
    Text& text = panel.Add<Text>();
    fuelCapacityUI& label = holder.Add<fuelCapacityUI>([&](fuelCapacityUI& made) {
        made.ui = box;
        made.textCapacity = text;
        made.cam = view;
    });
    EXPECT_FALSE(holder.ActiveSelf()) << "it switches itself off when made";
    // The holder is still inactive here, so this frame must leave the text empty.
    Frames(1, 1.0 / 60);
    EXPECT_EQ(text.text, "") << "nothing happens until it is shown";

    holder.SetActive(true);
    Frames(1, 1.0 / 60);
    // Only fill was set, so the 35 litres are the tank's own default: 0.5 * 35 = 17.5.
    EXPECT_EQ(text.text, " CAPACITY: 17.5/35L");
    EXPECT_TRUE(label.faced);
    EXPECT_EQ(panel.LocalScale(), Vec3(1));

    tankObject.SetPosition({0, 0, -10});
    Frames(1, 1.0 / 60);
    EXPECT_FALSE(label.faced);
    EXPECT_EQ(panel.LocalScale(), Vec3(0)) << "behind the camera it folds away rather than mirror onto the screen";

    Destroy(tankObject);
    Frames(2, 1.0 / 60);
    // The panel itself is switched off, which differs from the zero scale used while the tank is
    // merely behind the camera.
    EXPECT_FALSE(panel.ActiveSelf()) << "no tank, no label";
}

TEST_F(HudLabelsTest, TheBotDamageSliderShowsTheStoredStrengthAndStoresOnlyTheChoicesMade) {
    SessionDataManager::ClearAllData();
    Object& row = NewObject("bot damage");
    // The range 2 to 9 in whole numbers is deliberately unlike what the settings row needs, so the
    // checks below prove that the row sets the range itself.
    Slider& slider = NewObject("slider", &row).Add<Slider>([](Slider& s) {
        s.minValue = 2;
        s.maxValue = 9;
        s.wholeNumbers = true;
    });
    Text& caption = NewObject("caption", &row).Add<Text>();
    DamageSettigs& settings = row.Add<DamageSettigs>([&](DamageSettigs& made) {
        made._slider = slider;
        made._carDamageText = caption;
    });
    EXPECT_EQ(slider.minValue, 0);
    EXPECT_EQ(slider.maxValue, 1);
    EXPECT_FALSE(slider.wholeNumbers);
    // The session data was just cleared, so 0.2 is the value shown when no strength is stored.
    EXPECT_FLOAT_EQ(slider.Value(), 0.2f);
    EXPECT_EQ(caption.text, "Bot Damage Multiplier:  0.20") << "two spaces, two decimals";
    EXPECT_FALSE(SessionDataManager::HasData(DamageSettigs::DeformationStrength)) << "showing is not storing";

    slider.SetValue(0.657f);
    // The full 0.657 is stored; only the caption rounds it to 0.66.
    EXPECT_FLOAT_EQ(SessionDataManager::GetFloat(DamageSettigs::DeformationStrength), 0.657f);
    EXPECT_EQ(caption.text, "Bot Damage Multiplier:  0.66");

    settings.SetEnabled(false);
    slider.SetValue(0.9f);  // while off the slider stores nothing
    EXPECT_FLOAT_EQ(SessionDataManager::GetFloat(DamageSettigs::DeformationStrength), 0.657f);
    settings.SetEnabled(true);
    // The slider was left at 0.9, so reading 0.657 shows that enabling loads the stored value
    // again.
    EXPECT_FLOAT_EQ(slider.Value(), 0.657f) << "back on, the stored value shows";
    EXPECT_EQ(caption.text, "Bot Damage Multiplier:  0.66");
}
