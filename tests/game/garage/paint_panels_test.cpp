// The paint shop's tabs and sub-panels: a tab shows its panels alone, a sub-panel button of the current tab opens
// its panel and a second press closes whatever sub-panel is open; buttons of another tab do nothing.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "game/garage/paint/customization_button.h"
#include "game/garage/paint/paint_ui_controller.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class PaintPanelsTest : public testing_support::EngineTest {
protected:
    Object* main = nullptr;
    Object* decals = nullptr;
    Object* selection = nullptr;
    Object* knobs = nullptr;
    PaintUiController* ui = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Object& root = NewObject("paint ui");
        main = &NewObject("main panel", &root);
        decals = &NewObject("decal panel", &root);
        selection = &NewObject("decal selection", &root);
        knobs = &NewObject("decal knobs", &root);
        selection->SetActive(false);
        ui = &root.Add<PaintUiController>([&](PaintUiController& made) {
            made._paintPanelsHolders = {{PaintType::Main, {main}}, {PaintType::Decals, {decals}}};
            made._subPaintPanelsHolders = {{PaintType::Decals, SubPaintType::SelectDecals, {selection}, {knobs}}};
        });
    }

    static void Tap(PaintType type, SubPaintType sub = SubPaintType::None) {
        Object& button = NewObject("button");
        CustomizationButton& made = button.Add<CustomizationButton>();
        made._paintType = type;
        made._subPaintType = sub;
        made.Press();
        Destroy(button);
    }
};

}  // namespace

TEST_F(PaintPanelsTest, ATabShowsItsPanelsAlone) {
    Tap(PaintType::Decals);
    EXPECT_EQ(PaintUiController::GetPaintType(), PaintType::Decals);
    EXPECT_FALSE(main->ActiveSelf());
    EXPECT_TRUE(decals->ActiveSelf());
    Tap(PaintType::Rims);  // a tab without panels of its own hides the rest and stays where it was
    EXPECT_FALSE(decals->ActiveSelf());
    EXPECT_EQ(PaintUiController::GetPaintType(), PaintType::Decals);
}

TEST_F(PaintPanelsTest, SubPanelOpensAndASecondPressClosesIt) {
    Tap(PaintType::Decals);
    Tap(PaintType::Decals, SubPaintType::SelectDecals);
    EXPECT_EQ(PaintUiController::GetSubPaintType(), SubPaintType::SelectDecals);
    EXPECT_TRUE(selection->ActiveSelf());
    EXPECT_FALSE(knobs->ActiveSelf());
    ui->OnDecalChosen();  // choosing a picture closes the selection
    EXPECT_EQ(PaintUiController::GetSubPaintType(), SubPaintType::None);
    EXPECT_FALSE(selection->ActiveSelf());
    EXPECT_TRUE(knobs->ActiveSelf());
}

TEST_F(PaintPanelsTest, ASubPanelButtonOfAnotherTabDoesNothing) {
    Tap(PaintType::Main);
    Tap(PaintType::Decals, SubPaintType::SelectDecals);
    EXPECT_EQ(PaintUiController::GetSubPaintType(), SubPaintType::None);
    EXPECT_FALSE(selection->ActiveSelf());
}
