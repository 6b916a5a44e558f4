// The neon's colour sweep: one channel at a time to its bound, then the next, round and round.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/effects/neon_rainbow.h"
#include "support/engine_test.h"

namespace {

class NeonRainbowTest : public testing_support::EngineTest {};

// Plays one sweep on a fixed timeline, checking the three channels and the index of the channel
// now moving (cur). That index passes on in the same frame in which a channel reaches its bound:
// at 2.0 s red is at 200 and cur is already 1.
TEST_F(NeonRainbowTest, SweepsEachChannelToItsBoundInTurnAndStartsAgain) {
    auto glow = std::make_shared<engine::Material>("unlit");
    engine::Object& neon = engine::NewObject("Neon");
    neon.Add<engine::MeshRenderer>().materials = {glow};
    neonRainbow& sweep = neon.Add<neonRainbow>([](neonRainbow& made) {
        made.cols = {0, 1, 2};
        // True sends a channel up to max, false down to min. Blue therefore starts at 200, to have
        // somewhere to fall.
        made.up = {true, true, false};
        made.min = 0;
        made.max = 200;
        made.speed = 100;  // 2 s from one bound to the other
        made.r = 0;
        made.g = 0;
        made.b = 200;
        made.brightness = 1;
        made.useRainbow = true;
    });
    // A quarter second is exact in binary and moves a channel by 25, so eight frames land right on
    // 200 with no rounding left over.
    constexpr double kFrame = 0.25;
    struct Expected {
        double after;  ///< seconds
        float r, g, b;
        int step;
    };
    // Red rises, then green rises, then blue falls; then red, at its top already, hands over at once.
    const Expected timeline[] = {
        {1.0, 100, 0, 200, 0},   {2.0, 200, 0, 200, 1}, {3.0, 200, 100, 200, 1}, {4.0, 200, 200, 200, 2},
        {5.0, 200, 200, 100, 2}, {6.0, 200, 200, 0, 0}, {6.25, 200, 200, 0, 1},
    };
    double clock = 0;
    for (const Expected& e : timeline) {
        // The clock runs on from row to row, so the rows must be in rising order of time. The
        // small slack stops a rounding error from adding a frame.
        while (clock < e.after - 1e-9) {
            engine::Loop::Frame(kFrame);
            clock += kFrame;
        }
        EXPECT_FLOAT_EQ(sweep.r, e.r) << "at " << e.after;
        EXPECT_FLOAT_EQ(sweep.g, e.g) << "at " << e.after;
        EXPECT_FLOAT_EQ(sweep.b, e.b) << "at " << e.after;
        EXPECT_EQ(sweep.cur, e.step) << "at " << e.after;
    }
    // Read from the material given to the renderer, so the sweep must write to that one and not to
    // a copy.
    engine::Vec4 shown = glow->GetColor("_Color", {});
    EXPECT_FLOAT_EQ(shown.x, 200.0f / 255);  // channels count to 255
    EXPECT_FLOAT_EQ(shown.y, 200.0f / 255);
    EXPECT_FLOAT_EQ(shown.z, 0);
}

TEST_F(NeonRainbowTest, ASteadyColourStopsTheSweep) {
    auto glow = std::make_shared<engine::Material>("unlit");
    engine::Object& neon = engine::NewObject("Neon");
    neon.Add<engine::MeshRenderer>().materials = {glow};
    neonRainbow& sweep = neon.Add<neonRainbow>([](neonRainbow& made) {
        made.useRainbow = true;
        // Multiplies the colour without a cap at 1: 0.1, 0.5 and 1 come out as 0.2, 1 and 2.
        made.brightness = 2;
    });
    engine::Loop::Frame(0.1);
    // Takes channels from 0 to 1, unlike r, g and b, which count to 255.
    sweep.SetColour({0.1f, 0.5f, 1, 1});
    // Half a second is long enough for a sweep still running to show as a changed colour.
    engine::Loop::Frame(0.5);
    engine::Vec4 shown = glow->GetColor("_Color", {});
    EXPECT_FLOAT_EQ(shown.x, 0.2f);
    EXPECT_FLOAT_EQ(shown.y, 1.0f);
    EXPECT_FLOAT_EQ(shown.z, 2.0f);
}

}  // namespace
