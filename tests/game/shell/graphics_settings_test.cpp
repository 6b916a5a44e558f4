// The graphics settings: numbered presets, the player's custom preset and what each of its controls changes in the
// renderer, the guards on saved choices, and the low-memory tier that holds weak machines down.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/storage/record.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/settings_data.h"
#include "game/shell/settings/first_start_quality.h"
#include "game/shell/settings/low_memory_tier.h"

using SettingsManager::CustomGraphics;

namespace {
/// Puts the renderer's quality and the tier back as they were after each test.
class GraphicsSettings : public ::testing::Test {
protected:
    void TearDown() override {
        LowMemoryTier::Reset();
        // Quality() returns a reference to state shared by the whole process, so this assignment
        // also undoes what a test wrote through it and the next test starts from the same values.
        engine::Renderer::Quality() = saved_;
    }
    // Copied by value while the fixture is constructed, before a test body runs. A reference would
    // follow the tests' own writes and restore nothing.
    engine::RenderQuality saved_ = engine::Renderer::Quality();
};
}  // namespace

// Each row moves at most one control away from the defaults but lists the whole result, so a
// control that leaks into another's field fails as surely as one that does nothing.
TEST_F(GraphicsSettings, EachCustomControlChangesItsOwnPartOfWhatIsDrawn) {
    struct Case {
        const char* control;
        CustomGraphics custom;
        bool shadows;
        int shadowResolution;
        float shadowDistance;  ///< metres
        int multisamples;
        float drawDistance;  ///< metres
        float renderScale;
        // The default lets the rows that do not touch texture filtering leave out their last
        // value.
        engine::RenderQuality::Anisotropic anisotropic = engine::RenderQuality::Anisotropic::PerTexture;
    };
    // The render distance slider runs linearly from 200 m to 5000 m: at 0.5 it gives 200 + 0.5 x
    // 4800 = 2600. The other numbers are steps, such as anti-aliasing 0 for no samples and 3 for
    // 8, with 4 samples as the default.
    const Case cases[] = {
        {"defaults", {}, true, 2048, 40, 4, 5000, 1},
        {"render distance 0", {.renderDistance = 0}, true, 2048, 40, 4, 200, 1},
        {"render distance half", {.renderDistance = 0.5f}, true, 2048, 40, 4, 2600, 1},
        {"shadows off", {.shadows = 0}, false, 1024, 40, 4, 5000, 1},
        {"fine shadows", {.shadows = 3}, true, 4096, 40, 4, 5000, 1},
        {"shadow distance 1", {.shadowDistance = 1}, true, 2048, 200, 4, 5000, 1},
        {"no anti-aliasing", {.antiAliasing = 0}, true, 2048, 40, 0, 5000, 1},
        {"8x anti-aliasing", {.antiAliasing = 3}, true, 2048, 40, 8, 5000, 1},
        {"half resolution", {.resolution = 0}, true, 2048, 40, 4, 5000, 0.5f},
        {"no texture filtering",
         {.anisotropic = 0},
         true,
         2048,
         40,
         4,
         5000,
         1,
         engine::RenderQuality::Anisotropic::Off},
        {"forced texture filtering",
         {.anisotropic = 2},
         true,
         2048,
         40,
         4,
         5000,
         1,
         engine::RenderQuality::Anisotropic::Forced},
    };
    for (const Case& c : cases) {
        engine::RenderQuality quality = SettingsManager::QualityOf(c.custom);
        EXPECT_EQ(quality.shadows, c.shadows) << c.control;
        EXPECT_EQ(quality.shadowResolution, c.shadowResolution) << c.control;
        EXPECT_FLOAT_EQ(quality.shadowDistance, c.shadowDistance) << c.control;
        EXPECT_EQ(quality.multisamples, c.multisamples) << c.control;
        EXPECT_FLOAT_EQ(quality.drawDistance, c.drawDistance) << c.control;
        EXPECT_FLOAT_EQ(quality.renderScale, c.renderScale) << c.control;
        EXPECT_EQ(quality.anisotropic, c.anisotropic) << c.control;
        // The way back matters because a hand-made change starts from CustomOf() of what is being
        // drawn. A control that did not survive the round trip would shift when the player moved a
        // different one.
        EXPECT_EQ(SettingsManager::CustomOf(quality), c.custom) << c.control << " does not read back";
    }
}

TEST_F(GraphicsSettings, AHandMadeChangeMakesTheCustomPresetWhichTheNextStartRestoresUntilAPresetIsChosen) {
    SettingsData settings;
    EXPECT_EQ(SettingsManager::QualityChoice(settings), 1) << "a fresh save draws preset 1";
    // This writes the save and the renderer together, which is why the custom choices below can be
    // read from Renderer::Quality() and begin as preset 2's.
    SettingsManager::SetGraphicPreset(settings, 2);
    CustomGraphics custom = SettingsManager::CustomOf(engine::Renderer::Quality());
    // A quarter of the slider is 200 + 0.25 x 4800 = 1400 m, the distance expected in the rest of
    // this test.
    custom.renderDistance = 0.25f;
    SettingsManager::SetCustomGraphics(settings, custom);
    EXPECT_EQ(SettingsManager::QualityChoice(settings), SettingsManager::kCustomPreset);
    EXPECT_FLOAT_EQ(engine::Renderer::Quality().drawDistance, 1400);
    EXPECT_EQ(engine::Renderer::Quality().shadowResolution, SettingsManager::Presets()[2].shadowResolution)
        << "what the player did not touch keeps the preset's value";

    // Wiping the renderer's state means the 1400 m below can come from nowhere but the save.
    engine::Renderer::Quality() = {};
    SettingsManager::ApplyAll(settings);  // as a new start does with the same save
    EXPECT_FLOAT_EQ(engine::Renderer::Quality().drawDistance, 1400);

    // Choosing a numbered preset ends the use of the custom one but must not erase its values,
    // since the player can still go back to them, as the last step does.
    SettingsManager::SetGraphicPreset(settings, 0);
    EXPECT_EQ(SettingsManager::QualityChoice(settings), 0);
    EXPECT_EQ(engine::Renderer::Quality().drawDistance, SettingsManager::Presets()[0].drawDistance);
    SettingsManager::SetGraphicPreset(settings, SettingsManager::kCustomPreset);
    EXPECT_FLOAT_EQ(engine::Renderer::Quality().drawDistance, 1400) << "the custom preset was kept";
}

TEST_F(GraphicsSettings, SavedChoicesOutsideTheirTablesReadAsDefaultsAndSlidersAsTheNearestEnd) {
    SettingsData settings;
    // Both sides of the preset table are tried, 9 above it and -3 below, because a check on one
    // end alone would let the other through as an index.
    settings.graphicPreset.SetValue(9);
    EXPECT_EQ(SettingsManager::GraphicPreset(settings), SettingsManager::kDefaultPreset);
    settings.graphicPreset.SetValue(-3);
    EXPECT_EQ(SettingsManager::GraphicPreset(settings), SettingsManager::kDefaultPreset);

    settings.cutomShadowsType = 7;
    settings.customAliasing = -1;
    settings.customResolution = 3;
    settings.customAnisotropic = 5;
    // Sliders are clamped rather than reset: 4 lies past the far end and reads as 1. The stepped
    // choices above fall back to a default instead, as a step has no meaningful nearest neighbour.
    settings.customRenderDist = 4;
    // NaN compares false with everything, so it has no nearest end and has to take the slider's
    // fallback.
    settings.customShadowsDist = std::nanf("");
    CustomGraphics read = SettingsManager::Custom(settings);
    // Each reads as the save's format has it for a save that never stored one: shadows off, no anti-aliasing, full
    // resolution, no texture filtering.
    EXPECT_EQ(read.shadows, 0);
    EXPECT_EQ(read.antiAliasing, 0);
    EXPECT_EQ(read.resolution, 2);
    EXPECT_EQ(read.anisotropic, 0);
    EXPECT_EQ(read.renderDistance, 1);
    EXPECT_EQ(read.shadowDistance, SettingsManager::kCustomShadowDistance.fallback);
    // With the custom preset switched on, QualityOf() draws from the guarded values rather than
    // the raw ones: the stored 4 has become 1, which is 5000 m.
    settings.customPreset.SetValue(1);
    engine::RenderQuality quality = SettingsManager::QualityOf(settings);
    EXPECT_EQ(quality.drawDistance, 5000);
}

TEST_F(GraphicsSettings, ACustomPresetSavedWithoutItsChoicesDrawsWithTheFormatsDefaults) {
    // A save in use with its own preset, from a build that stored only the two sliders.
    SettingsData settings;
    // The nullable field is stored as a flag and a value, and the keys left out keep what
    // SettingsData starts with. The parse is asserted because the checks below would mean nothing
    // on a save that was not read.
    ASSERT_TRUE(engine::FromJson(
        R"({"customPreset": {"_hasValue": true, "_value": 1}, "customRenderDist": 0.5, "customShadowsDist": 0.2})",
        settings));
    engine::RenderQuality quality = SettingsManager::QualityOf(settings);
    // These differ from the defaults of CustomGraphics{}, which have shadows and 4 samples. A
    // choice missing from a save must not pick up those.
    EXPECT_FALSE(quality.shadows) << "a custom preset without a shadow choice has none";
    EXPECT_EQ(quality.multisamples, 0) << "nor anti-aliasing";
    EXPECT_EQ(quality.anisotropic, engine::RenderQuality::Anisotropic::Off);
    EXPECT_FLOAT_EQ(quality.drawDistance, 2600);
}

TEST_F(GraphicsSettings, TheLowMemoryTierHoldsEveryPresetDownAndSparesStrongMachines) {
    struct Case {
        int memoryMb;
        int pointerBits;
        bool active;
    };
    // On 64 bits the limit is inclusive: 3072 MB is held down and 3073 MB is not. A 32-bit process
    // is held down even with 16000 MB, and a memory of 0 leaves the tier off although it is below
    // the limit.
    const Case cases[] = {{2048, 64, true}, {3072, 64, true}, {3073, 64, false}, {16000, 32, true}, {0, 64, false}};
    for (const Case& c : cases) {
        LowMemoryTier::Initialize(c.memoryMb, c.pointerBits);
        EXPECT_EQ(LowMemoryTier::IsActive(), c.active) << c.memoryMb << " MB, " << c.pointerBits << " bit";
    }

    // The tier is set before the preset is applied, so that the renderer's values are already
    // limited when they are read below.
    LowMemoryTier::Initialize(2048, 64);
    SettingsData settings;
    SettingsManager::SetGraphicPreset(settings, 2);
    // A reference to the live quality, not a copy, so the checks after each later change see the
    // new values without fetching them again.
    const engine::RenderQuality& drawn = engine::Renderer::Quality();
    EXPECT_LE(drawn.shadowResolution, LowMemoryTier::ShadowResolution);
    EXPECT_LE(drawn.multisamples, LowMemoryTier::Multisamples);
    EXPECT_LE(drawn.renderScale, LowMemoryTier::RenderScale);
    EXPECT_EQ(drawn.drawDistance, SettingsManager::Presets()[2].drawDistance) << "distances are not memory";
    // The custom preset asks for the top shadow and anti-aliasing steps here, so it cannot be a
    // way around the caps.
    SettingsManager::SetCustomGraphics(settings, {.shadows = 3, .antiAliasing = 3, .resolution = 2});
    EXPECT_LE(drawn.shadowResolution, LowMemoryTier::ShadowResolution);
    EXPECT_LE(drawn.multisamples, LowMemoryTier::Multisamples);
    SettingsManager::SetGraphicPreset(settings, 0);
    EXPECT_EQ(drawn.multisamples, SettingsManager::Presets()[0].multisamples) << "the tier never raises anything";
    EXPECT_TRUE(drawn.shadows == SettingsManager::Presets()[0].shadows);

    LowMemoryTier::Initialize(16000, 64);
    // The preset is applied again after the tier is switched off, and its full sample count
    // returns, so the caps were not written into the preset table.
    SettingsManager::SetGraphicPreset(settings, 2);
    EXPECT_EQ(drawn.multisamples, SettingsManager::Presets()[2].multisamples);
}

TEST(AnisotropicFiltering, OffPerTextureAndForcedLevelsStayWithinTheDevicesLimit) {
    using Mode = engine::RenderQuality::Anisotropic;
    struct Case {
        Mode mode;
        int textureLevel, deviceMax, level;
    };
    // Level 1 means no anisotropy and is the floor, so a texture level of 0 also gives 1.
    // PerTexture takes the smaller of the texture's level and the device's, as 8 on a device of 4
    // gives 4. Forced raises low textures but leaves 12 at 12, and a device limit of 1 still wins.
    const Case cases[] = {{Mode::Off, 8, 16, 1},
                          {Mode::PerTexture, 8, 16, 8},
                          {Mode::PerTexture, 1, 16, 1},
                          {Mode::PerTexture, 8, 4, 4},
                          {Mode::Forced, 1, 16, engine::kForcedAnisotropy},
                          {Mode::Forced, 12, 16, 12},
                          {Mode::Forced, 1, 1, 1},
                          {Mode::PerTexture, 0, 16, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::AnisotropyLevel(c.mode, c.textureLevel, c.deviceMax), c.level)
            << static_cast<int>(c.mode) << " " << c.textureLevel << " " << c.deviceMax;
}

TEST(FirstStartQualityProbe, StepsDownUntilAPresetHoldsThirtyFramesASecond) {
    struct Case {
        const char* machine;
        std::vector<double> fpsByPreset;  ///< what the machine draws at Low, Medium, High
        int chosen;
    };
    // A preset needs 30 frames a second: the middling machine fails High at 20 and passes Medium
    // at 35, while 29.5 at Medium is not rounded up. The slowest machine holds none of them and
    // still ends at 0, as nothing lies below.
    const Case cases[] = {
        {"fast", {120, 90, 60}, 2},
        {"middling", {60, 35, 20}, 1},
        {"just short at Medium", {45, 29.5, 15}, 0},
        {"slow software drawing", {18, 10, 6}, 0},
    };
    for (const Case& c : cases) {
        // The probe starts at preset 2 and takes 5 warm-up frames and 9 measured ones for a
        // preset, which is the cycle of 14 used below.
        QualityProbe probe(2, 5, 9);
        int frames = 0;
        // The frame limit turns a probe that never finishes into a failed check instead of a hung
        // test.
        while (!probe.Done() && frames < 1000) {
            ++frames;
            // Loading hitches in the warm-up frames do not count against a preset.
            bool warm = frames % 14 < 5;
            // Frame() takes seconds. The rate is looked up by the probe's current preset, so as
            // soon as it steps down the simulated machine speeds up with it.
            probe.Frame(warm ? 2.0 : 1 / c.fpsByPreset[static_cast<size_t>(probe.Preset())]);
        }
        EXPECT_TRUE(probe.Done()) << c.machine;
        EXPECT_EQ(probe.Preset(), c.chosen) << c.machine;
    }
}

TEST(FirstStartQualityProbe, AFewSlowFramesAmongFastOnesDoNotSinkAPreset) {
    QualityProbe probe(2, 0, 9);
    // Frames 0, 3 and 6 take 0.2 s and the other six 0.02 s, so the median is 50 frames a second.
    // The mean would be 0.08 s, or 12.5 frames a second, and would sink the preset.
    for (int frame = 0; frame < 9; ++frame) probe.Frame(frame % 3 == 0 ? 0.2 : 1.0 / 50);
    EXPECT_TRUE(probe.Done());
    EXPECT_EQ(probe.Preset(), 2) << "the median judges, not the worst frame";
}

TEST(FirstStartQualityProbe, OnlyAStartWithoutAChosenPresetIsMeasured) {
    SettingsData settings;
    EXPECT_FALSE(FirstStartQuality::Wanted(settings)) << "not outside the game's own window";
    // Permission is shared state, so a scoped object withdraws it however the test is left, and
    // later tests find it off again.
    struct Allowed {
        Allowed() { FirstStartQuality::Allow(); }
        ~Allowed() { FirstStartQuality::Allow(false); }
    } allowed;
    EXPECT_TRUE(FirstStartQuality::Wanted(settings));
    SettingsData chosen;
    // Preset 0 is a real choice: what counts is that a value is stored, not that it is other than
    // zero.
    chosen.graphicPreset.SetValue(0);
    EXPECT_FALSE(FirstStartQuality::Wanted(chosen));
    SettingsData custom;
    // The custom preset counts as a choice by itself, even though no numbered preset was stored
    // here.
    custom.customPreset.SetValue(1);
    EXPECT_FALSE(FirstStartQuality::Wanted(custom));
}
