#include <gtest/gtest.h>

#include <vector>

#include "game/softbody/skin/edge_stretch.h"

using engine::Vec3;

namespace {

// A unit square of two triangles sharing the diagonal 0-2: five distinct edges, four of length 1 and one of sqrt 2.
const std::vector<Vec3> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
const std::vector<uint32_t> kTwoTriangles{0, 1, 2, 0, 2, 3};

EdgeStretch Measure(const std::vector<Vec3>& now) {
    EdgeStretch stretch;
    stretch.Add(kSquare, now, kTwoTriangles);
    return stretch;
}

}  // namespace

TEST(EdgeStretch, ASharedEdgeCountsOnceAndAMeshAtRestIsOne) {
    EdgeStretch stretch = Measure(kSquare);
    EXPECT_EQ(stretch.ratios.size(), 5u);
    EXPECT_FLOAT_EQ(stretch.Largest(), 1);
    EXPECT_FLOAT_EQ(stretch.Percentile(0.95f), 1);
}

TEST(EdgeStretch, MovesGiveTheirEdgeRatios) {
    struct Case {
        const char* what;
        std::vector<Vec3> now;
        float largest, median;
    };
    const Case cases[] = {
        // Corner 1 pulled out to (2, 0, 0): edge 0-1 doubles, 1-2 grows to sqrt 2, the other three keep theirs.
        {"one corner pulled out", {{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 2, 1},
        {"the whole square moved and turned", {{5, 1, 0}, {5, 1, 1}, {4, 1, 1}, {4, 1, 0}}, 1, 1},
        {"the square scaled by 1.5", {{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 1.5f}, {0, 0, 1.5f}}, 1.5f, 1.5f},
        {"folded along the diagonal: bent, not stretched",
         {{0, 0, 0}, {0.5f, 0.70710678f, 0.5f}, {1, 0, 1}, {0, 0, 1}},
         1,
         1},
        // Shorter edges count as less than 1: the diagonal comes to sqrt 1.25 of sqrt 2.
        {"squashed to half in x", {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 1}, {0, 0, 1}}, 1, 0.7905694f},
    };
    for (const Case& c : cases) {
        EdgeStretch stretch = Measure(c.now);
        EXPECT_NEAR(stretch.Largest(), c.largest, 1e-5) << c.what;
        EXPECT_NEAR(stretch.Percentile(0.5f), c.median, 1e-5) << c.what;
    }
}

TEST(EdgeStretch, ThePercentileIsTheNearestRank) {
    EdgeStretch stretch;
    for (int i = 1; i <= 100; ++i) stretch.ratios.push_back(1 + static_cast<float>(i) / 100);
    EXPECT_FLOAT_EQ(stretch.Percentile(0.95f), 1.95f);
    EXPECT_FLOAT_EQ(stretch.Percentile(1), 2);
    EXPECT_FLOAT_EQ(stretch.Percentile(0), 1.01f);
    EXPECT_FLOAT_EQ(stretch.Largest(), 2);
}

TEST(EdgeStretch, WeldsAndIndicesOutsideTheMeshAreLeftOut) {
    // Vertex 4 sits on vertex 0 (a seam welded by position); index 9 is past the end of the lists.
    std::vector<Vec3> rest = kSquare;
    rest.push_back(kSquare[0]);
    std::vector<Vec3> now = rest;
    now[4] = {0, 3, 0};
    EdgeStretch stretch;
    stretch.Add(rest, now, std::vector<uint32_t>{0, 4, 1, 1, 2, 9});
    // Of 0-4 (a weld), 4-1 (length 1 to sqrt 10), 1-0 (unchanged) and 1-2 (unchanged): three count.
    EXPECT_EQ(stretch.ratios.size(), 3u);
    EXPECT_NEAR(stretch.Largest(), 3.1622777f, 1e-5);
}

TEST(EdgeStretch, NoEdgesReadAsUnstretched) {
    EdgeStretch empty;
    EXPECT_FLOAT_EQ(empty.Percentile(0.95f), 1);
    EXPECT_FLOAT_EQ(empty.Largest(), 1);
    EdgeStretch whole = Measure({{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    whole.Add(empty);
    EXPECT_EQ(whole.ratios.size(), 5u);
}

TEST(EdgeStretch, ALookAtAStillMeshGivesItsLastAnswerAndAnyMoveOrNewRatioIsLookedAtAnew) {
    MeshEdges edges;
    edges.Add(kSquare, kTwoTriangles);
    const std::vector<Vec3> pulled{{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 0, 1}};  // edge 0-1 doubled
    std::vector<Vec3> now = kSquare;
    DrawnOutLook look;
    struct Case {
        const char* what;
        std::vector<Vec3> positions;  ///< written into the one list the look is given, as a follower does
        float ratio;
        bool drawnOut;
    };
    const Case cases[] = {
        {"at rest", kSquare, 1.5f, false},
        {"at rest again", kSquare, 1.5f, false},
        {"pulled out in the same list", pulled, 1.5f, true},
        {"still pulled out", pulled, 1.5f, true},
        {"pulled out, asked of a longer stretch", pulled, 2.5f, false},
        {"back at the first stretch", pulled, 1.5f, true},
        {"one corner a hair off rest", {{0, 0, 0}, {1.0001f, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 1.5f, false},
        {"a negative zero where a zero stood, pulled out",
         {{-0.0f, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 0, 1}},
         1.5f,
         true},
    };
    for (const Case& c : cases) {
        now = c.positions;
        EXPECT_EQ(look.AnyLongerThan(edges, now, c.ratio), c.drawnOut) << c.what;
        EXPECT_EQ(look.AnyLongerThan(edges, now, c.ratio), edges.AnyLongerThan(now, c.ratio)) << c.what;
    }
}
