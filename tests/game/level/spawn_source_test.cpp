// The spawn of a car's first late frame tells the ad policy where the player came from: a car change, a map chosen
// from the pause menu, a scenario or arena level, or the main menu; the flag that told it is used once.

#include <gtest/gtest.h>

#include "game/level/reset_button.h"
#include "game/services/game_analytics.h"

TEST(SpawnSource, TheFirstSpawnOfAMapTellsHowThePlayerCameAndUsesThatFlagOnce) {
    using Source = resetButton::InterstitialSource;
    const struct {
        const char* way;
        bool changedCar, fromPause, scenario, arena;
        Source source;
    } kCases[] = {
        {"from the main menu", false, false, false, false, Source::main_to_map},
        {"a map chosen in the pause menu", false, true, false, false, Source::pause_map_change},
        {"the next scenario level", false, false, true, false, Source::scenarios},
        {"the next arena level", false, false, false, true, Source::arena},
        {"pause menu and scenario flags both up", false, true, true, false, Source::pause_map_change},
        {"a car change", true, true, false, false, Source::car_selection},
    };
    for (const auto& c : kCases) {
        GameAnalytics::TapSpawnFromPause = c.fromPause;
        GameAnalytics::IsChangingSceneScenario = c.scenario;
        GameAnalytics::IsChangingArenaLevel = c.arena;
        EXPECT_EQ(resetButton::SpawnSource(c.changedCar), c.source) << c.way;
        bool used = !c.changedCar && c.source != Source::main_to_map;
        EXPECT_EQ(GameAnalytics::TapSpawnFromPause, c.fromPause && !(used && c.source == Source::pause_map_change))
            << c.way;
        EXPECT_EQ(GameAnalytics::IsChangingSceneScenario, c.scenario && !(used && c.source == Source::scenarios))
            << c.way;
        EXPECT_EQ(GameAnalytics::IsChangingArenaLevel, c.arena && !(used && c.source == Source::arena)) << c.way;
    }
    GameAnalytics::Reset();
}
