// What the airbags judge: the impacts of one blow added up, a new blow once the impacts stop for a moment.

#include <gtest/gtest.h>

#include <vector>

#include "game/softbody/collision/crash_blow.h"

using engine::Vec3;

TEST(CrashBlow, ImpactsCloseTogetherAddUpAndAPauseBeginsANewBlow) {
    struct Impact {
        double at;    // seconds
        Vec3 change;  // m/s
    };
    struct Case {
        const char* what;
        std::vector<Impact> impacts;
        float expectedKmh;
    };
    const float gap = 0.05f;
    for (const Case& c : {
             // A wall stops a car of 56 km/h over four ticks.
             Case{"a wall over four ticks",
                  {{1.149, {0, 0, -1.65f}}, {1.150, {0, 0, -3.93f}}, {1.166, {0, 0, -6.32f}}, {1.186, {0, 0, -3.84f}}},
                  15.74f * 3.6f},
             // A rail knocks the car sideways twice, a sixth of a second apart: two blows of its own.
             Case{"two knocks apart", {{6.966, {1.82f, 0, 0}}, {7.123, {1.72f, 0, 0}}}, 1.72f * 3.6f},
             // A knock and its rebound inside one blow cancel out.
             Case{"there and back", {{2.0, {0, -2, 0}}, {2.02, {0, 2, 0}}}, 0},
             Case{"one tick", {{3.0, {3, 4, 0}}}, 5 * 3.6f},
             // Exactly the gap after the last impact still belongs to the blow.
             Case{"at the gap", {{1.0, {0, 0, 1}}, {1.05, {0, 0, 1}}}, 2 * 3.6f},
         }) {
        CrashBlow blow;
        for (const Impact& impact : c.impacts) blow.Add(impact.change, impact.at, gap);
        EXPECT_NEAR(blow.Kmh(), c.expectedKmh, 1e-3f) << c.what;
    }
}

TEST(CrashBlow, ANewBlowForgetsTheOneBefore) {
    CrashBlow blow;
    blow.Add({0, 0, -10}, 1.0, 0.05f);
    blow.Add({0, 0, -1}, 2.0, 0.05f);
    EXPECT_NEAR(blow.Kmh(), 3.6f, 1e-4f);
}
