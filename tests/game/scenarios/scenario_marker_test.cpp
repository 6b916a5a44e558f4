/*
 * Puts the car in and out of a scenario marker's trigger by position and checks the slowed game
 * time, the offer card and the launch from its button. The fixture hangs the card on the rig's HUD
 * and registers it with GameplayUiHolder, where the marker looks for it. After each move the tests
 * wait a few frames, because the trigger notices the car as the loop runs.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/hud/views/scenario_offer_view.h"
#include "game/scenarios/entry/scenario_marker.h"
#include "game/shell/boot/time_manager.h"
#include "scenario_level_rig.h"

using namespace engine;

namespace {

class ScenarioMarkerTest : public testing_support::ScenarioLevelTest {
protected:
    void SetUp() override {
        ScenarioLevelTest::SetUp();
        Object& view = NewObject("ScenarioView", hud);
        Text& name = NewObject("name", &view).Add<Text>();
        Button& start = NewObject("start", &view).Add<Button>();
        card = &view.Add<gameplay_ui::ScenarioView>([&](gameplay_ui::ScenarioView& made) {
            made._scenarioName = name;
            made._startButton = start;
        });
        // Hidden at the start, so an active card means that something showed it.
        view.SetActive(false);
        GameplayUiHolder::Instance->ScenarioView = view;
        offered = std::make_shared<ScenarioData>();
        offered->ScenarioName = "Docks";
        offered->ScenarioNameUIKey = "scenario_start";
        offered->_scenes = {"docks 0", "docks 1"};
        Object& zone = NewObject("docks marker");
        zone.SetPosition({0, 0, 60});
        zone.Add<BoxCollider>([](BoxCollider& box) {
            // Centred on z 60 and 8 deep, the zone reaches from z 56 to 64. A car at 60 is inside
            // it and one at 200 is far outside.
            box.SetSize({8, 4, 8});
            box.SetTrigger(true);
        });
        marker = &zone.Add<ScenarioMarker>([&](ScenarioMarker& made) { made._scenarioData = offered; });
    }
    void TearDown() override {
        // A test may end with the car still in the zone and the time slowed, and the scale is
        // global, so the next test would start slow.
        TimeManager::SetTimeScale(1);
        framework::SceneLoaderBase::Reset();
        ScenarioLevelTest::TearDown();
    }
    gameplay_ui::ScenarioView* card = nullptr;
    ScenarioMarker* marker = nullptr;
    std::shared_ptr<ScenarioData> offered;
};

}  // namespace

TEST_F(ScenarioMarkerTest, DrivingInSlowsTheGameAndOffersTheScenarioAndDrivingOutTakesItAwayLater) {
    Car().SetPosition({0, 0, 60});
    Wait(0.1);
    EXPECT_TRUE(marker->CarInTrigger());
    EXPECT_FLOAT_EQ(TimeManager::GetTimeScale(), ScenarioMarker::kSlowTime);
    EXPECT_TRUE(card->IsActive());
    EXPECT_EQ(card->Offered(), offered.get());
    Car().SetPosition({0, 0, 200});
    Wait(0.1);
    EXPECT_FLOAT_EQ(TimeManager::GetTimeScale(), 1);
    EXPECT_TRUE(card->IsActive()) << "it stays a while";
    // The time scale comes back at once but the card lingers: it is still up 0.1 s after the car
    // left and gone by 2.2 s.
    Wait(2.1);
    EXPECT_FALSE(card->IsActive());
}

TEST_F(ScenarioMarkerTest, AMarkerSwitchedOffWithTheCarInsideBringsTheTimeBackAndTakesItsOffer) {
    Car().SetPosition({0, 0, 60});
    Wait(0.1);
    ASSERT_FLOAT_EQ(TimeManager::GetTimeScale(), ScenarioMarker::kSlowTime);
    // No frame runs before the next two checks, so switching off must itself restore the time and
    // close the card, without waiting for the car to leave.
    marker->Owner().SetActive(false);
    EXPECT_FLOAT_EQ(TimeManager::GetTimeScale(), 1);
    EXPECT_FALSE(card->IsActive());
    // Longer than the card's delay after a normal exit, so anything left pending would have shown
    // itself by now.
    Wait(3);
    EXPECT_FLOAT_EQ(TimeManager::GetTimeScale(), 1);
    // The car has not moved, so the marker has to notice a car that is already inside.
    marker->Owner().SetActive(true);
    Wait(0.1);
    EXPECT_FLOAT_EQ(TimeManager::GetTimeScale(), ScenarioMarker::kSlowTime)
        << "switched on again, it slows the car anew";
    EXPECT_TRUE(card->IsActive());
}

TEST_F(ScenarioMarkerTest, ARespawnClosesTheCardAndItsButtonStartsTheRunWithItsIntro) {
    card->Show(offered);
    // The card was shown directly, with no marker involved, so it is the card that listens for the
    // respawn.
    resetButton::OnResetCar.Raise();
    EXPECT_FALSE(card->IsActive());
    card->Show(offered);
    Wait(kFrame);
    card->_startButton->onClick.Raise();
    const ScenarioArgs* run = GameContext::Instance->SessionData.ScenarioArgs.get();
    ASSERT_NE(run, nullptr);
    // The rig already left a "Canal" run in the session, so a run being there proves little; the
    // name shows that the button replaced it.
    EXPECT_EQ(run->ScenarioData().ScenarioName, "Docks");
    EXPECT_TRUE(SessionDataManager::GetBool("ShowCutscene", false));
}
