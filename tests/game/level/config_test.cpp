/*
 * Runs the first frame of a `config` object on a fresh progress record and compares the
 * performance mode it settles on with the number left in that record. Every case goes through one
 * helper, which fills in the saved choice, if there is one, before the object is initialised.
 */
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "game/level/config.h"
#include "game/shell/save/player_progress.h"
#include "support/engine_test.h"

namespace {

class ConfigTest : public testing_support::EngineTest {
protected:
    /// The performance mode the first frame decides, and what the settings record holds after it.
    std::pair<bool, int> Decide(std::optional<int> saved, bool forceLowDevice) {
        PlayerProgress progress;
        if (saved) progress.SettingsData.EPM.SetValue(*saved);
        engine::NewObject("context").Add<config>([&](config& c) {
            c.forceLowDevice = forceLowDevice;
            c.Initialize(progress);
        });
        engine::Loop::Frame(1.0 / 60);
        return {config::EPM, progress.SettingsData.EPM.Value()};
    }
};

}  // namespace

TEST_F(ConfigTest, TheSavedPerformanceChoiceWinsAndADeviceDecisionIsSaved) {
    struct Case {
        std::optional<int> saved;
        bool forceLowDevice;
        bool on;
        int stored;
    };
    // The forced flag counts only where nothing is saved: a saved 0 stays off despite it. The
    // saved 7 reads as off and is left as 7, not rewritten to 0.
    for (Case c : {Case{1, false, true, 1}, Case{0, true, false, 0}, Case{7, false, false, 7},
                   Case{std::nullopt, true, true, 1}}) {
        auto [on, stored] = Decide(c.saved, c.forceLowDevice);
        EXPECT_EQ(on, c.on) << "saved " << c.saved.value_or(-1) << ", forced " << c.forceLowDevice;
        EXPECT_EQ(stored, c.stored);
    }
}
