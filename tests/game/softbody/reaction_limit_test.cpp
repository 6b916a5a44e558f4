/*
 * Checks two pure functions against tables of cases: one scales the nodes' summed reaction on the
 * car, the other stiffens the frame by mass.
 */
#include <gtest/gtest.h>

#include "game/softbody/collision/reaction_limit.h"

TEST(ReactionLimit, TheNodesTogetherCanAtMostStopTheCar) {
    struct Case {
        float force, step, mass, speed, scale;
    };
    // A 1400 kg car at 2.6 m/s, a hundred nodes of 26 kN each for one 0.02 s step: 52 m/s backwards unscaled.
    for (Case c : {Case{2'600'000, 0.02f, 1400, 2.6f, 0.07f}, Case{1000, 0.002f, 1400, 15, 1},
                   Case{7'000'000, 0.002f, 1400, 10, 1}, Case{0, 0.002f, 1400, 0, 1},
                   Case{14'000'000, 0.002f, 1400, 10, 0.5f}}) {
        // 14 MN over 0.002 s changes 1400 kg by 20 m/s, so a car at 10 m/s gets 0.5. Weaker forces
        // keep 1, as does zero force at zero speed.
        float scale = ReactionScale({0, 0, -c.force}, c.step, c.mass, c.speed);
        EXPECT_NEAR(scale, c.scale, 0.001f) << c.force << " N at " << c.speed << " m/s";
        EXPECT_LE(c.force * scale * c.step / c.mass, c.speed + 1e-4f);
    }
}

TEST(ReactionLimit, AHeavyCarsFrameIsAsMuchStifferAsItIsHeavierAndALightOneNoSofter) {
    struct Case {
        float mass, referenceMass, stiffness;
    };
    // 2100 over 1400 gives 1.5; lighter cars and a zero for either mass give 1.
    for (Case c : {Case{5200, 1400, 3.714f}, Case{2100, 1400, 1.5f}, Case{1400, 1400, 1}, Case{950, 1400, 1},
                   Case{0, 1400, 1}, Case{5200, 0, 1}})
        EXPECT_NEAR(FrameStiffness(c.mass, c.referenceMass), c.stiffness, 0.001f) << c.mass << " kg";
}
