/*
 * Sets the car's speed by hand and checks what the acceleration table, the top speed detector and
 * the checkpoint label make of it. The table is given its top speed detector as it is added, and
 * both are then initialized with the rig's car. The stopwatch starts from a static pedal event,
 * and the rows shown depend on the LevelIndex of the run in the session.
 */
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/level/controls/touch_pedal.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/speed/speed_detectors.h"
#include "scenario_level_rig.h"

using namespace engine;

namespace {

class SpeedDetectorsTest : public testing_support::ScenarioLevelTest {
protected:
    /// The table with its five rows, for the run's car.
    AccelerationDetector& Table() {
        MaxSpeedDetector& top = NewObject("top speed").Add<MaxSpeedDetector>();
        AccelerationDetector& table = NewObject("table").Add<AccelerationDetector>([&](AccelerationDetector& made) {
            made._maxSpeedDetector = top;
            for (int i = 0; i < 5; ++i) {
                Object& row = NewObject("row " + std::to_string(i));
                // Rows start switched off, so counting active ones shows what ShowSpeedResults
                // switched on.
                row.SetActive(false);
                made._texts.emplace_back(&row.Add<Text>());
            }
        });
        top.Initialize(gameplayManager::instance->car.Get());
        table.Initialize(gameplayManager::instance->car.Get());
        return table;
    }
    // Metres per second times 3.6 gives the km/h that the detectors work in: 30 is 108.
    static void Drive(float metresPerSecond) { Car().Get<RigidBody>()->SetVelocity({0, 0, metresPerSecond}); }
};

}  // namespace

TEST_F(SpeedDetectorsTest, TheStopwatchRunsFromTheGasAndNotesEachSpeedOnceAndNeverOneNotReached) {
    AccelerationDetector& table = Table();
    Wait(0.5);
    EXPECT_FALSE(table.Detecting());
    // The brake raises the same event as the gas, so the table has to look at which pedal it was.
    touchPedal::OnPressButton.Raise(touchPedal::ButtonType::Break);
    EXPECT_FALSE(table.Detecting());
    touchPedal::OnPressButton.Raise(touchPedal::ButtonType::Gas);
    Wait(1.0);
    Drive(30);  // 108 km/h
    Wait(0.1);
    // Slowing down must not wipe or renew the first time, although the stopwatch runs for another
    // second.
    Drive(10);
    Wait(1.0);
    ASSERT_EQ(table.Times().size(), 5u);
    // The speed jumps past the first mark one second after the gas; the tolerance allows about two
    // frames either way.
    EXPECT_NEAR(table.Times()[0], 1.0, 0.05);
    EXPECT_EQ(table.Times()[1], 0) << "150 km/h was never reached";
}

TEST_F(SpeedDetectorsTest, EachLevelShowsOneMoreRowAndTheLastAlsoTheTopSpeed) {
    // Rows shown are the level index plus one, up to the five there are: 0 gives 1, 2 gives 3, 4
    // gives 5, and 7 is held at 5.
    struct Case {
        int level;
        int rows;
    };
    // Past the table (a level index the rows were not made for) the whole table shows, with a warning.
    for (Case c : {Case{0, 1}, Case{2, 3}, Case{4, 5}, Case{7, 5}}) {
        GameContext::Instance->SessionData.ScenarioArgs->LevelIndex = c.level;
        AccelerationDetector& table = Table();
        // Warnings may already be there from earlier, so the check uses the increase instead of
        // the total.
        const size_t warnings = testing_support::WarningLines().size();
        table.ShowSpeedResults();
        int shown = 0;
        for (const auto& row : table._texts) shown += row->Owner().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.rows) << "level index " << c.level;
        EXPECT_EQ(testing_support::WarningLines().size() - warnings, c.level == 7 ? 1u : 0u)
            << "level index " << c.level;
        if (c.level == 4) {
            // The car is not driven in this test, so the last row's figure reads 0.0.
            EXPECT_NE(table._texts[4]->text.find(" - 0.0 "), std::string::npos) << table._texts[4]->text;
        }
    }
}

TEST_F(SpeedDetectorsTest, TheTopSpeedIsKeptAndTheCheckpointLabelReadsWholeMetres) {
    MaxSpeedDetector& top = NewObject("top speed").Add<MaxSpeedDetector>();
    top.Initialize(gameplayManager::instance->car.Get());
    Drive(25);
    Wait(0.1);
    Drive(5);
    Wait(0.1);
    // 25 m/s is 90 km/h. The later 5 m/s, or 18 km/h, must not lower it.
    EXPECT_NEAR(top.MaxSpeed(), 90, 1);
    // The label rounds to the nearest metre; cutting off the fraction would give 12.
    EXPECT_EQ(CheckpointDistanceText::DistanceLabel(12.6f), "13 m");
}
