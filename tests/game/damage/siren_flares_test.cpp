// The siren's lamps flicker ten times a second, each on half the time, and go dark for good with a torn-off part.

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/visuals/siren_flares.h"
#include "support/engine_test.h"

namespace {

class SirenTest : public testing_support::EngineTest {
protected:
    // The fixed seed makes the draws the same on every run, so the counts and shares below cannot
    // fail by chance. The lamps join the list before any frame has run.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::Seed(7);
        engine::Object& bar = engine::NewObject("siren");
        siren = &bar.Add<sirenFlares>();
        for (int i = 0; i < 4; ++i) {
            engine::Object& lamp = engine::NewObject("siren lamp " + std::to_string(i), &bar);
            lamps.push_back(&lamp);
            siren->sirens.emplace_back(&lamp);
        }
    }
    // One character per lamp in the order they were made, so "0000" means all four are dark.
    std::string Pattern() const {
        std::string pattern;
        for (engine::Object* lamp : lamps) pattern += lamp->ActiveSelf() ? '1' : '0';
        return pattern;
    }
    sirenFlares* siren = nullptr;
    std::vector<engine::Object*> lamps;
};

TEST_F(SirenTest, TheLampPatternChangesTenTimesASecondEachLampOnHalfTheTime) {
    siren->nowPlay = true;
    constexpr double kFrame = 1.0 / 60;
    constexpr int kSeconds = 20;
    int redraws = 0, lit = 0, changes = 0;
    std::string last = Pattern();
    // Starts past the interval, so the first frame counts as a draw.
    double sinceRedraw = 1;
    for (int frame = 0; frame < kSeconds * 60; ++frame) {
        Frames(1, kFrame);
        std::string now = Pattern();
        if (now != last) ++changes;
        last = now;
        sinceRedraw += kFrame;
        // Six frames of 1/60 s make a tenth, and the small allowance covers a sum that rounds just
        // below it. Lamps are counted once per draw: 1200 frames give about 200 draws and 800 lamp
        // samples.
        if (sinceRedraw >= 0.1 - 1e-9) {
            sinceRedraw = 0;
            ++redraws;
            for (char lamp : now) lit += lamp == '1';
        }
    }
    EXPECT_TRUE(siren->isPlay);
    EXPECT_NEAR(redraws, kSeconds * 10, kSeconds);
    EXPECT_LE(changes, kSeconds * 10 + 1) << "the pattern holds between two draws";
    // Four lamps have 16 patterns, so about 187 of 200 draws should change something; 160 leaves
    // room for luck.
    EXPECT_GE(changes, kSeconds * 10 * 0.8) << "a fresh draw mostly differs from the last (15 in 16)";
    double share = static_cast<double>(lit) / (redraws * 4);
    EXPECT_NEAR(share, 0.5, 0.06);
}

TEST_F(SirenTest, ASirenOnATornOffPartGoesDarkAndStaysDark) {
    engine::Object& roof = engine::NewObject("roof");
    doorJoint& joint = roof.Add<doorJoint>();
    siren->jointSiren = joint;
    siren->nowPlay = true;
    Frames(3, 0.05);
    EXPECT_TRUE(siren->isPlay);
    // `nowPlay` stays true from here on, so the broken joint must win over the request to play.
    // Twenty frames of 0.05 s span about ten draws, and checking each one catches even a single
    // flicker.
    joint.breaked = true;
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.05);
        EXPECT_EQ(Pattern(), "0000");
        EXPECT_FALSE(siren->isPlay);
    }
}

TEST_F(SirenTest, SwitchedOffTheLampsAreDark) {
    // `nowPlay` is left at its default. Half a second spans about five draws, any of which could
    // light a lamp if the siren ran unasked.
    Frames(10, 0.05);
    EXPECT_EQ(Pattern(), "0000");
    EXPECT_FALSE(siren->isPlay);
}

}  // namespace
