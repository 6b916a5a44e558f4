// The graphics presets on the framework's quality levels: the framework owns the level in use and the save follows
// it, a level chosen in an earlier run wins over the save's copy, and the low-memory tier holds every level down.

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/storage/preferences.h"
#include "framework/core/quality_levels.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/settings_data.h"
#include "game/shell/settings/low_memory_tier.h"
#include "support/engine_test.h"

using framework::QualityLevels::Current;

namespace {
/// Stands for the game's context, which owns the save's following of the level for the whole run.
class Context : public engine::Component {};

class QualityLevelSettings : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        framework::QualityLevels::Reset();
        context = &engine::NewObject("context").Add<Context>();
        SettingsManager::OnChanged.Add(&owner_, [this] { ++changes; });
    }
    void TearDown() override {
        SettingsManager::OnChanged.RemoveAll(&owner_);
        framework::QualityLevels::Reset();
        LowMemoryTier::Reset();
        engine::Renderer::Quality() = saved_;
        DataFolderTest::TearDown();
    }
    /// What the game's boot does with the save's settings.
    void Boot() {
        SettingsManager::FollowQualityLevels(*context, settings);
        SettingsManager::ApplyAll(settings);
    }
    Context* context = nullptr;
    SettingsData settings;
    int changes = 0;

private:
    int owner_ = 0;
    engine::RenderQuality saved_ = engine::Renderer::Quality();
};
}  // namespace

TEST_F(QualityLevelSettings, ThePresetsAndTheCustomOneAreTheLevelsAndTheSaveFollowsTheLevelInUse) {
    Boot();
    ASSERT_EQ(framework::QualityLevels::Count(), SettingsManager::kCustomPreset + 1);
    EXPECT_EQ(framework::QualityLevels::Name(0), "quality_low");
    EXPECT_EQ(framework::QualityLevels::Name(SettingsManager::kCustomPreset), "quality_custom");
    EXPECT_EQ(Current(), SettingsManager::kDefaultPreset) << "a fresh save draws the default preset";

    SettingsManager::SetGraphicPreset(settings, 2);
    EXPECT_EQ(Current(), 2) << "the settings change the level, not the renderer beside it";

    changes = 0;
    framework::QualityLevels::Set(0);  // what the quality arrows do when their window closes
    EXPECT_EQ(SettingsManager::QualityChoice(settings), 0);
    EXPECT_EQ(settings.customPreset.Value(), 0);
    EXPECT_EQ(engine::Renderer::Quality().drawDistance, SettingsManager::Presets()[0].drawDistance);
    EXPECT_EQ(changes, 1) << "an open driving scene hears of it";

    SettingsManager::SetCustomGraphics(settings, {.renderDistance = 0, .antiAliasing = 0});
    EXPECT_EQ(Current(), SettingsManager::kCustomPreset) << "a hand-made change makes the custom level current";
    EXPECT_EQ(engine::Renderer::Quality().drawDistance, SettingsManager::kNearestDrawDistance);
    framework::QualityLevels::Set(2);
    framework::QualityLevels::Set(SettingsManager::kCustomPreset);
    EXPECT_EQ(SettingsManager::QualityChoice(settings), SettingsManager::kCustomPreset);
    EXPECT_EQ(engine::Renderer::Quality().multisamples, 0) << "the custom level keeps the save's own values";
}

TEST_F(QualityLevelSettings, ALevelChosenInAnEarlierRunWinsOverTheSavesCopy) {
    settings.graphicPreset.SetValue(2);
    settings.customPreset.SetValue(0);
    engine::Preferences::SetInt(framework::QualityLevels::kStoredLevelKey, 0);  // chosen, then the run was killed
    Boot();
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(SettingsManager::GraphicPreset(settings), 0);
    EXPECT_EQ(engine::Renderer::Quality().drawDistance, SettingsManager::Presets()[0].drawDistance);
}

TEST_F(QualityLevelSettings, TheLowMemoryTierHoldsDownALevelChosenOnTheQualityArrows) {
    Boot();
    LowMemoryTier::Initialize(2048, 64);
    framework::QualityLevels::Set(2);
    const engine::RenderQuality& drawn = engine::Renderer::Quality();
    EXPECT_LE(drawn.multisamples, LowMemoryTier::Multisamples);
    EXPECT_LE(drawn.shadowResolution, LowMemoryTier::ShadowResolution);
    framework::QualityLevels::Set(2);  // the same level again puts its full values back, and the tier again
    EXPECT_LE(drawn.multisamples, LowMemoryTier::Multisamples);
}
