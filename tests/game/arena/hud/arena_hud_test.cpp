// The arena HUD: the start countdown's texts, the result panel's numbers by mode, and the health bar's fill.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/arena/hud/arena_controller_view.h"
#include "game/arena/hud/arena_win_panel_view.h"
#include "game/arena/hud/health_bar_rotator.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/damage_calculator.h"
#include "game/health/health_controller.h"
#include "game/shell/save/scenario_records.h"
#include "support/engine_test.h"

namespace {

TEST(ArenaCountdown, ShowsWholeSecondsThenGoForTheLastSecond) {
    const struct {
        float left;
        std::optional<std::string> shown;
    } cases[] = {{3, "3"},  {2.6f, "3"},  {2.5f, "3"},    {2.4f, "2"},       {1.5f, "2"},          {1.01f, "1"},
                 {1, "GO"}, {0.5f, "GO"}, {0.001f, "GO"}, {0, std::nullopt}, {-0.2f, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ArenaControllerView::CountdownText(c.left), c.shown) << c.left;
}

// The result packs the scale in x and the offset in y. For a bar 1.6 wide the offset is -(1 -
// share) * 0.8: at a share of 0.5 the fill is 0.8 wide and centred at -0.4, so its left end stays
// at -0.8. Shares outside 0 to 1 are clamped first.
TEST(BotHealthBar, TheFillShrinksTowardsItsLeftEnd) {
    const struct {
        float share;
        float scale, offset;
    } cases[] = {{1, 1, 0}, {0.5f, 0.5f, -0.4f}, {0, 0, -0.8f}, {1.5f, 1, 0}, {-1, 0, -0.8f}};
    for (const auto& c : cases) {
        engine::Vec2 got = BotHealthBar::FillScaleAndOffset(c.share, 1.6f);
        EXPECT_FLOAT_EQ(got.x, c.scale) << c.share;
        EXPECT_NEAR(got.y, c.offset, 1e-6f) << c.share;
    }
}

class ArenaWinPanelTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The records are shared by the whole process, so they are emptied here to keep one test's
        // figures out of the next.
        DamageCalculator::Records() = {};
        EngineTest::TearDown();
    }
    engine::Text& Label(const char* name) { return engine::NewObject(name).Add<engine::Text>(); }
};

TEST_F(ArenaWinPanelTest, ShowsTheRecordsOfTheMatchesMode) {
    // The five figures all differ, so a label that reads the wrong record cannot pass by chance.
    DamageCalculator::Records() = {.MaxDestroyedInGeneral = 40,
                                   .MaxDestroyedInDeathMatch = 7,
                                   .MaxDamageInDeathMatch = 512.34f,
                                   .MaxDestroyedInTimeMatch = 12,
                                   .MaxDamageInTimeMatch = 900};
    // Endless has no records of its own in this table and is expected to show the death match's.
    for (MatchMode mode : {MatchMode::TimeMatch, MatchMode::DeathMatch, MatchMode::Endless}) {
        engine::Loop::Reset();
        engine::Object& match = engine::NewObject("match");
        // The match is switched off before its controller is added; the panel needs it here only
        // for its mode.
        match.SetActive(false);
        ArenaController& arena = match.Add<ArenaController>([&](ArenaController& a) { a._matchMode = mode; });
        engine::Object& root = engine::NewObject("result");
        // The panel starts switched off, so the check after Show() proves that Show() itself turns
        // it on.
        root.SetActive(false);
        ArenaWinPanelView& panel = root.Add<ArenaWinPanelView>([&](ArenaWinPanelView& p) {
            p._arenaController = arena;
            p._destroyedMax = Label("best destroyed");
            p._damageMax = Label("best damage");
            p._destroyedInTotal = Label("total");
            p._destroyedCurrent = Label("destroyed");
        });
        panel.Show();
        EXPECT_TRUE(root.ActiveSelf());
        const bool time = mode == MatchMode::TimeMatch;
        EXPECT_EQ(panel._destroyedMax->text, time ? "12" : "7");
        // Damage is shown with one decimal even when it is whole: 512.34 gives "512.3" and 900
        // gives "900.0".
        EXPECT_EQ(panel._damageMax->text, time ? "900.0" : "512.3");
        // The total comes from the general record whatever the mode, while the current count is 0
        // because nothing was destroyed.
        EXPECT_EQ(panel._destroyedInTotal->text, "40");
        EXPECT_EQ(panel._destroyedCurrent->text, "0");
    }
}

}  // namespace

namespace {

class BotHealthBarTest : public testing_support::EngineTest {};

}  // namespace

// Only one frame is run, before the first check. The later checks follow each health change
// directly, so the bar has to react to the change itself and not wait for an update.
TEST_F(BotHealthBarTest, AWreckedBotShowsNoBarAndARepairedOneShowsItAgain) {
    engine::Object& bot = engine::NewObject("bot");
    HealthController& health = bot.Add<HealthController>([](HealthController& h) { h._maxHealth = 100; });
    engine::Object& bar = engine::NewObject("health bar", &bot);
    engine::MeshRenderer& frame = engine::NewObject("frame", &bar).Add<engine::MeshRenderer>();
    engine::Object& fill = engine::NewObject("fill", &bar);
    engine::MeshRenderer& filled = fill.Add<engine::MeshRenderer>();
    bar.Add<BotHealthBar>([&](BotHealthBar& shown) {
        shown._health = health;
        shown._fill = fill;
    });
    Frames(1, 1.0 / 60);
    EXPECT_TRUE(frame.Enabled());
    // Of 100 health this leaves 40; the second hit of 60 goes past zero and wrecks the bot.
    health.TakeDamage(60, {});
    EXPECT_TRUE(frame.Enabled() && filled.Enabled()) << "hurt, it still shows";
    health.TakeDamage(60, {});
    EXPECT_FALSE(frame.Enabled() || filled.Enabled()) << "wrecked";
    health.ResetHealth();
    EXPECT_TRUE(frame.Enabled() && filled.Enabled()) << "repaired";
    // Die() takes the bot out without a hit, so the bar must not depend on damage alone to hide.
    health.Die({});
    EXPECT_FALSE(frame.Enabled()) << "killed outright, as a bot that falls off the floor is";
}

// A bot beside the chase camera drew its bar as a dark slab across the screen, and one above it as the frame's dark
// edge: nearer than the full-size distance the bar looks no larger than it does from there, and it faces the camera.
TEST_F(BotHealthBarTest, ABarNearTheCameraLooksNoLargerThanOneFartherOff) {
    constexpr float kFullSize = 12;  // m
    engine::NewObject("camera").Add<engine::Camera>();
    engine::Object& bot = engine::NewObject("bot");
    // The bar is not a child of the bot here; it finds it through _car, so its local scale is not
    // affected by a parent.
    engine::Object& bar = engine::NewObject("health bar");
    bar.Add<HealthBarRotator>([&](HealthBarRotator& r) {
        r._car = bot;
        // No height is added, so the bot's distance from the camera serves as the bar's.
        r._height = 0;
        r._fullSizeDistance = kFullSize;
    });
    for (float distance : {40.0f, 12.0f, 6.0f, 2.5f, 0.5f}) {
        bot.SetPosition({0, 0, distance});
        Frames(1, 1.0 / 60);
        const float scale = bar.LocalScale().x;
        // Apparent size is scale over distance, and 1/12 is its value at the full-size distance.
        // At 6 m the scale may therefore be at most about 0.5, and at 0.5 m about 0.04; the small
        // term allows for rounding.
        EXPECT_LE(scale / distance, 1 / kFullSize + 1e-4f) << "apparent size from " << distance << " m";
        if (distance >= kFullSize) {
            EXPECT_FLOAT_EQ(scale, 1) << "full size from " << distance << " m";
        }
        // However near the bot comes, the bar may shrink but must not vanish or flip.
        EXPECT_GT(scale, 0);
    }
    // A bot on a heap above the camera: the bar faces down the line of sight, its long side level.
    bot.SetPosition({2, 6, 3});
    Frames(1, 1.0 / 60);
    // The camera stands at the origin, so the bot's normalised position is the line of sight;
    // 0.999 allows about 2.5 degrees between the two.
    EXPECT_GT(glm::dot(bar.Forward(), glm::normalize(bot.Position())), 0.999f);
    // A right axis without a vertical part means the bar does not roll, even when it is tilted to
    // face the camera.
    EXPECT_NEAR(bar.Right().y, 0, 1e-4f);
}
