// The arena's softer crash settings for the player's car: they stand in the save while the arena lives, and the
// player's own come back when it ends.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "framework/framework_test.h"
#include "game/bots/death/arena_car_damage_settings_applier.h"
#include "game/shell/save/player_progress.h"
#include "game/softbody/collision/simulate_single.h"
#include "support/save_game.h"

namespace {

// The save is not started in SetUp but by StartSave, so a test can add the arena first. Until then
// saved is null.
class ArenaCarDamageSettingsTest : public testing_support::FrameworkTest {
protected:
    void StartSave() {
        UseOwnDataFolder();
        // Points into the save itself, so a test both sets the player's values and sees what the
        // arena writes there.
        saved = &testing_support::StartSaveGame().PlayerProgress().CarDamageSettingsData;
    }
    CarDamageSettingsData* saved = nullptr;
};

}  // namespace

TEST_F(ArenaCarDamageSettingsTest, TheArenaValuesHoldWhileItLivesAndThePlayersComeBackAtItsEnd) {
    StartSave();
    // Both values differ from the arena's 0.3 and false, so the change and the return can each be
    // seen.
    saved->DamageMultiplier = 0.7f;
    saved->CanPullWheels = true;
    engine::Object& arena = engine::NewObject("arena");
    arena.Add<ArenaCarDamageSettingsApplier>();
    EXPECT_EQ(saved->DamageMultiplier, 0.3f) << "at once, before any first frame reads it";
    EXPECT_FALSE(saved->CanPullWheels);
    // The softbody code's own answer follows the save, not just the stored field.
    EXPECT_FALSE(simulateSingle::WheelsMayComeOff());

    Frames(3, 1.0 / 60);
    engine::Destroy(arena);
    // The values are read back after a frame, once the destruction has been carried out.
    Frames(1, 1.0 / 60);
    EXPECT_EQ(saved->DamageMultiplier, 0.7f);
    EXPECT_TRUE(saved->CanPullWheels);
    EXPECT_TRUE(simulateSingle::WheelsMayComeOff());
}

TEST_F(ArenaCarDamageSettingsTest, TheScenesOwnValuesAreTheOnesApplied) {
    StartSave();
    engine::Object& arena = engine::NewObject("arena");
    // The initializer's values are already in place when the component applies them, which happens
    // within Add.
    arena.Add<ArenaCarDamageSettingsApplier>([](ArenaCarDamageSettingsApplier& a) {
        a._damageMultiplier = 0.5f;
        a._canPullWheels = true;
    });
    EXPECT_EQ(saved->DamageMultiplier, 0.5f);
    EXPECT_TRUE(saved->CanPullWheels);
    engine::Destroy(arena);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(saved->DamageMultiplier, 1) << "the defaults of a fresh save";
}

TEST_F(ArenaCarDamageSettingsTest, WithoutASaveNothingIsAppliedAndTheEndWritesNothing) {
    engine::Object& arena = engine::NewObject("arena");
    arena.Add<ArenaCarDamageSettingsApplier>();
    EXPECT_EQ(testing_support::WarningLines().size(), 1u);
    // The save starts after the arena missed its chance to apply anything, so the end of the arena
    // must leave the 0.7 set here alone.
    StartSave();
    saved->DamageMultiplier = 0.7f;
    engine::Destroy(arena);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(saved->DamageMultiplier, 0.7f) << "no values of its own were kept to write back";
}
