// The features panel on the real driving rig: it freezes the game and hides the HUD while open, restores the
// speed it found, and takes entries from other systems with one call.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/hud/views/fun_staff_manager.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/slow_motion/slow_motion_turn.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/special/tank/turret_rotator.h"

using namespace engine;

namespace {

// Drives the features panel through its singleton and reads the results back from the clock, the
// HUD, the tile colours and the systems behind the entries. A test opens the panel with
// openFunStaff and leaves it through closeFunStaff or through an entry that closes it, so it has
// to be opened again before the next entry is used. Some entries are reached by a simulated tap,
// others by calling their handler directly. Frames are run wherever a test needs the layout or the
// input to take effect.
class FeaturesPanelTest : public testing_support::CameraRange {
protected:
    static funStaffManager& Panel() { return *funStaffManager::instance; }
};

}  // namespace

TEST_F(FeaturesPanelTest, OpeningFreezesAndClosingRestoresTheSpeedItFound) {
    struct Case {
        const char* name;
        bool slowMotion;
    };
    const Case cases[] = {{"normal speed", false}, {"in slow motion", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.slowMotion) slowMotionTurn::instance->clickToggle();
        Run(0.1);
        // Read once the toggle has had time to act, so each case is compared with the scale in
        // force at opening and not with a fixed 1.
        float before = Time::Scale();
        Panel().openFunStaff();
        Run(0.3);
        EXPECT_EQ(Time::Scale(), 0) << "slow motion waits while the panel is open";
        EXPECT_FALSE(Panel().hud->ActiveSelf());
        Panel().closeFunStaff();
        Run(0.1);
        EXPECT_FLOAT_EQ(Time::Scale(), before);
        EXPECT_TRUE(Panel().hud->ActiveSelf());
        if (c.slowMotion) slowMotionTurn::instance->clickToggle();
    }
}

TEST_F(FeaturesPanelTest, AnEntryAddedWithOneCallIsShownAndClosesThePanelWhenTapped) {
    int taps = 0;
    // The handler holds taps by reference, so it may run only while this test body is alive. A
    // null result ends the test, since everything after it needs the entry.
    ASSERT_NE(Panel().AddButton({.name = "Gadget", .icon = "build", .label = "Gadget", .onClick = [&] { ++taps; }}),
              nullptr);
    EXPECT_FALSE(Tappable("Gadget")) << "nothing of the panel is shown while it is closed";
    Panel().openFunStaff();
    Run(0.1);
    ASSERT_TRUE(Tappable("Gadget"));
    Ui::Control control;
    Ui::FindControl("Gadget", control);
    // Press and release share one touch and one position with no frame between them, which makes a
    // tap and not a drag.
    Input::Submit({.kind = InputEvent::Kind::PointerDown, .touch = 0, .position = control.center});
    Input::Submit({.kind = InputEvent::Kind::PointerUp, .touch = 0, .position = control.center});
    Run(0.1);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Panel().IsOpen());
    // Nothing had slowed the game before the panel opened, so the scale to return to is 1.
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(FeaturesPanelTest, TheSurvivalEntryTogglesTheHudsSurvivalView) {
    Object& view = *Panel().survivalView;
    // The entry flips the view, so the expectations below hold only if it starts out shown.
    ASSERT_TRUE(view.ActiveSelf());
    Panel().openFunStaff();
    Panel().clickSurvivalChance();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_FALSE(Panel().IsOpen());
    Panel().openFunStaff();
    Panel().clickSurvivalChance();
    EXPECT_TRUE(view.ActiveSelf());
}

TEST_F(FeaturesPanelTest, TheDoorsEntryShowsAndHidesTheDotsLightsWhileOnAndNothingTurnsItOff) {
    CollisionManager& manager = *CollisionManager::instance;
    Image& tile = *Panel().openablePartsImg;
    ASSERT_FALSE(manager.OpenablesShown());
    Panel().openFunStaff();
    EXPECT_EQ(tile.color, Panel().offSurvivalColor);
    Panel().openOpenables();
    EXPECT_TRUE(manager.OpenablesShown());
    EXPECT_FALSE(Panel().IsOpen()) << "the entry closes the panel";
    Panel().openFunStaff();
    EXPECT_EQ(tile.color, Panel().onSurvivalColor) << "the tile shows the dots are on";
    Panel().clickNothing();
    EXPECT_FALSE(manager.OpenablesShown());
    // The panel has not been opened again since the reset, so clickNothing itself must recolour
    // the tile.
    EXPECT_EQ(tile.color, Panel().offSurvivalColor);
    EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(FeaturesPanelTest, EveryEntrysNameIsShownAtTheSameSizeHoweverLong) {
    Panel().openFunStaff();
    Run(0.1);
    std::vector<std::pair<std::string, float>> sizes;
    // Walks two levels down, from tile to part, and keeps the laid-out size of each part named
    // Label. Inactive tiles are skipped.
    for (Object* tile : Panel().entries->Children())
        for (Object* part : tile->Children())
            if (Text* label = part->Get<Text>(); label && part->name == "Label" && tile->ActiveSelf())
                sizes.emplace_back(label->text, label->CurrentLayout().pixelSize);
    // Guards against an empty or tiny list, for which the loop below would prove little or
    // nothing.
    ASSERT_GE(sizes.size(), 4U);
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        EXPECT_GT(size, 0);
        EXPECT_FLOAT_EQ(size, sizes.front().second) << "a long name wraps onto a second line instead of shrinking";
    }
}

TEST_F(FeaturesPanelTest, TheNodeViewAndEngineTilesShowWhetherTheyAreOn) {
    // Finds a tile by object name and returns its colour. An unknown name records a failure
    // without ending the test, and the negative colour returned cannot pass for a real one.
    auto tile = [](const char* name) {
        for (Object* entry : Panel().entries->Children())
            if (entry->name == name) return entry->Get<Image>()->color;
        ADD_FAILURE() << "no tile " << name;
        return Vec4(-1);
    };
    CollisionManager& manager = *CollisionManager::instance;
    ASSERT_FALSE(manager.NodeViewShown());
    Panel().openFunStaff();
    EXPECT_EQ(tile("NodeView"), Panel().offSurvivalColor);
    Panel().closeFunStaff();
    // Switched through the manager while the panel is closed, so the tile has to pick up the state
    // at the next opening.
    manager.clickShowNodes();
    ASSERT_TRUE(manager.NodeViewShown());
    Panel().openFunStaff();
    EXPECT_EQ(tile("NodeView"), Panel().onSurvivalColor) << "the node view is on, so its tile is lit";
    Panel().closeFunStaff();
    manager.clickShowNodes();
    Panel().openFunStaff();
    EXPECT_EQ(tile("NodeView"), Panel().offSurvivalColor);
    Panel().closeFunStaff();
}

TEST_F(FeaturesPanelTest, OnlyATankOffersToHoldItsTurretAndAnyOtherCarIgnoresThatEntry) {
    constexpr int kTank = 80, kSaloon = 24;
    // False both for a car without a turret and for a turret that is held. The car is looked up on
    // each call because ChangeCar runs between steps.
    auto turretFollows = [] {
        TurretRotator* turret = Car().GetInChildren<TurretRotator>();
        return turret && turret->RotationActive();
    };
    struct Step {
        int car;
        bool offered;
    };
    // The entry has to appear, vanish and appear again. The first tank step ends with the turret
    // held, so the second one also proves that a hold does not outlast the change of car.
    for (Step step : {Step{kSaloon, false}, Step{kTank, true}, Step{kSaloon, false}, Step{kTank, true}}) {
        SCOPED_TRACE(step.car);
        config::curcar = step.car;
        ChangeCar();
        if (step.offered) {
            EXPECT_TRUE(turretFollows()) << "every tank starts with its turret following the view";
        }
        Panel().openFunStaff();
        Run(0.1);
        EXPECT_EQ(Tappable("TurretHold"), step.offered);
        // Called directly and not tapped, so the saloon steps reach the handler even though their
        // entry cannot be tapped.
        Panel().ClickToggleTurretRotation();
        if (!step.offered) {
            EXPECT_TRUE(Panel().IsOpen()) << "the entry does nothing without a tank";
            Panel().closeFunStaff();
            continue;
        }
        EXPECT_FALSE(Panel().IsOpen());
        EXPECT_FALSE(turretFollows()) << "held where it points";
        EXPECT_EQ(Panel()._tankTurretRotationImage->color, Panel().onSurvivalColor);
        Panel().openFunStaff();
        Panel().clickNothing();
        EXPECT_TRUE(turretFollows()) << "the panel's reset lets it follow the view again";
        EXPECT_EQ(Panel()._tankTurretRotationImage->color, Panel().offSurvivalColor);
        Panel().openFunStaff();
        Panel().ClickToggleTurretRotation();
        EXPECT_FALSE(turretFollows());
    }
}
