/*
 * Checks the search for the river point nearest the camera, the point a car heads for on entering
 * the water, the direction of flow and the smoothing of a value. The search goes in two steps: a
 * coarse pass picks a sample, the sample gives a window of indices, and only that window is
 * searched point by point. The rivers are short hand-made lists, so the expected indices can be
 * read off the coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/world/water/flow_points.h"

using engine::Vec3;

namespace {

/// Points one metre apart along +x.
std::vector<Vec3> Straight(int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) points.emplace_back(static_cast<float>(i), 0, 0);
    return points;
}

TEST(FlowPoints, TheSearchNarrowsToAWindowAroundTheNearestSample) {
    std::vector<Vec3> river = Straight(50);
    struct Case {
        float camera;
        int sample, minN, maxN, found;
    };
    // For a camera at x = 30 the coarse pass gives sample 3, the window runs from 25 to 35, and
    // the search inside it ends at point 30. `maxN` itself is not searched.
    const Case cases[] = {
        {30, 3, 25, 35, 30},
        {2, 0, 0, 10, 2},
        {41, 4, 39, 49, 41},
        // Nearest the last point: the window is centred past the end and cut, so the last point is never found.
        {49, 5, 45, 49, 48},
    };
    for (const Case& c : cases) {
        Vec3 eye(c.camera, 3, 0);
        int sample = flow::NearestSample(river, eye, 5, 6);
        EXPECT_EQ(sample, c.sample) << c.camera;
        flow::Window window = flow::WindowAround(50, 5, sample);
        EXPECT_EQ(window.minN, c.minN) << c.camera;
        EXPECT_EQ(window.maxN, c.maxN) << c.camera;
        EXPECT_EQ(flow::NearestIn(river, eye, window, -1), c.found) << c.camera;
    }
}

TEST(FlowPoints, AnEmptyWindowKeepsTheCurrentPoint) {
    std::vector<Vec3> river = Straight(4);
    // Point 0 lies exactly at the eye, yet the answer is 3, the current point passed in, because
    // four points leave nothing in the window.
    EXPECT_EQ(flow::NearestIn(river, {0, 0, 0}, flow::WindowAround(4, 5, 0), 3), 3);
}

TEST(FlowPoints, ACarEnteringHeadsForTheNearestPointOrTheOneDownstreamOfIt) {
    std::vector<Vec3> river{{0, 0, 10}, {0, 0, 5}, {0, 0, 0}, {5, 0, 0}};
    EXPECT_EQ(flow::PointOnEntry(river, {1, 0, 9}), 1);  // point 1 lies at a smaller z than point 0
    EXPECT_EQ(flow::PointOnEntry(river, {0, 0, 1}), 2);  // point 3 is not at a smaller z
    // The nearest point is the last one, so there is none after it to prefer.
    EXPECT_EQ(flow::PointOnEntry(river, {9, 0, 0}), 3);
    EXPECT_EQ(flow::PointOnEntry({}, {0, 0, 0}), -1);
}

TEST(FlowPoints, TheFlowRunsAlongTheSegmentBeforeTheCurrentPoint) {
    std::vector<Vec3> river{{0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {1, 0, 5}};
    for (int current : {0, 1, 2}) EXPECT_EQ(flow::SegmentBefore(river, current), Vec3(1, 0, 0)) << current;
    // At point 3 the direction is point 2 minus point 1, (0, 0, 2), and not the (0, 0, 3) that
    // leads into point 3. Points 0 and 1 have no such earlier pair and use the first segment.
    EXPECT_EQ(flow::SegmentBefore(river, 3), Vec3(0, 0, 2));
    EXPECT_EQ(flow::SegmentBefore(std::vector<Vec3>{{1, 0, 0}}, 0), Vec3(0));
}

TEST(FlowPoints, SmoothingSettlesOnTheTargetWithoutOvershoot) {
    engine::Vec2 value(0), velocity(0), target(1, -2);
    for (int i = 0; i < 120; ++i) {
        // `velocity` is updated by each call and has to be passed back in to the next. The 120
        // steps make 2 s, ten times the smoothing time of 0.2 s.
        value = flow::SmoothDamp(value, target, velocity, 0.2f, 1.0f / 60);
        EXPECT_LE(value.x, 1.0f + 1e-4f);
    }
    EXPECT_NEAR(value.x, 1, 1e-3f);
    EXPECT_NEAR(value.y, -2, 1e-3f);
}

}  // namespace
