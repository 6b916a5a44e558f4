// The soft water: ripples spreading over a patch of surface, and the ring of two pieces that takes the place of the
// tiles a car touches last.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/water/ripple_field.h"
#include "game/world/water/soft_water.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kSide = 20;       // metres
constexpr float kSpacing = 0.4f;  // metres
constexpr float kStep = 1.0f / 60;

/// The largest height at each distance band from the patch's centre, one band per metre.
std::vector<float> RingProfile(const RippleField& field) {
    // Twenty bands are more than enough: the corners of a 20 m patch lie about 14 m from its
    // centre, so the outermost bands stay 0.
    std::vector<float> bands(static_cast<size_t>(kSide), 0);
    float half = field.Side() / 2;
    for (int z = 0; z < field.cells; ++z)
        for (int x = 0; x < field.cells; ++x) {
            // Taking off half the side puts the origin at the patch's centre, the same coordinates
            // that PushRipples and Sample use: cell 0 lies at -10 m.
            Vec2 at(static_cast<float>(x) * field.spacing - half, static_cast<float>(z) * field.spacing - half);
            // The cast cuts off the fraction, so a point 3.7 m out counts in band 3.
            auto band = static_cast<size_t>(glm::length(at));
            if (band < bands.size()) bands[band] = std::max(bands[band], std::abs(field.At(x, z)));
        }
    return bands;
}

// Advances the field in steps of a sixtieth of a second, so 1.5 s takes about 90 steps. The tests
// thus see the same small steps as a game at 60 frames a second.
void RunRipples(RippleField& field, const RippleSettings& settings, float seconds) {
    for (float t = 0; t < seconds; t += kStep) StepRipples(field, settings, kStep);
}

}  // namespace

TEST(RippleField, APushSpreadsAsARingAtTheWaveSpeedAndNeverMovesTheRim) {
    RippleField field(kSide, kSpacing);
    RippleSettings settings;
    // A hull of 1.5 m at 4 m/s presses the water down by 4 x 0.05 = 0.2 m. That is below the limit
    // of 0.35 m, so the limit plays no part here.
    PushRipples(field, {0, 0}, 1.5f, 4, 0.05f, 0.35f);
    EXPECT_NEAR(field.Sample({0, 0}), -0.2f, 1e-4f) << "4 m/s at 0.05 m per m/s";
    RunRipples(field, settings, 1.5f);
    // After 1.5 s at 3.2 m/s the front has run about 4.8 m past the hull's 1.5 m.
    std::vector<float> bands = RingProfile(field);
    // The index of the highest band is the crest's distance in whole metres. The front should be
    // near 1.5 + 4.8 = 6.3 m with the crest at or behind it, hence the range of 3 to 7.
    size_t crest = static_cast<size_t>(std::max_element(bands.begin(), bands.end()) - bands.begin());
    EXPECT_GE(crest, 3u);
    EXPECT_LE(crest, 7u);
    EXPECT_LT(bands[0], bands[crest]) << "the middle has sprung back";
    EXPECT_LT(bands[9], bands[crest] * 0.05f) << "nothing has reached 9 m yet";
    // The four edges are compared with exactly 0, so even a tiny movement of the rim fails.
    for (int k = 0; k < field.cells; ++k) {
        EXPECT_EQ(field.At(k, 0), 0);
        EXPECT_EQ(field.At(0, k), 0);
        EXPECT_EQ(field.At(k, field.cells - 1), 0);
        EXPECT_EQ(field.At(field.cells - 1, k), 0);
    }
}

TEST(RippleField, RipplesDieAwayAtTheRimInsteadOfBouncingBack) {
    RippleField field(kSide, kSpacing);
    RippleSettings settings;
    PushRipples(field, {0, 0}, 1.5f, 6, 0.05f, 0.35f);
    float pushed = field.Largest();
    // After 2 s at 3.2 m/s the front is about 7.9 m out and has not met the rim at 10 m, so the
    // first drop comes from spreading. The six seconds that follow take it to the rim, where a
    // bounce would show as height left over.
    RunRipples(field, settings, 2);
    float spread = field.Largest();
    RunRipples(field, settings, 6);
    EXPECT_LT(spread, pushed);
    EXPECT_LT(field.Largest(), pushed * 0.02f) << "8 s on, the patch has all but gone still";
    // The heights are looked at one by one, because a value that is not a number can slip through
    // a maximum unseen.
    for (float h : field.height) ASSERT_TRUE(std::isfinite(h));
}

TEST(RippleField, AHullIsNoDeeperThanItsLimitAndALongFrameStaysStable) {
    // The depth is the speed's size times 0.05, cut at deepest: 2 gives 0.1, 20 would give 1 and
    // is cut to 0.35, and -20 presses down just as a forward speed does, cut to 0.2.
    struct Case {
        float speed, deepest, expected;
    } cases[] = {{0, 0.35f, 0}, {2, 0.35f, 0.1f}, {20, 0.35f, 0.35f}, {-20, 0.2f, 0.2f}};
    for (const Case& c : cases) {
        RippleField field(kSide, kSpacing);
        PushRipples(field, {2.8f, -2}, 1.5f, c.speed, 0.05f, c.deepest);
        EXPECT_NEAR(field.Sample({2.8f, -2}), -c.expected, 1e-4f) << c.speed;
        EXPECT_EQ(field.Sample({30, 0}), 0) << "off the patch";
        // A quarter of a second is fifteen times the usual step, the sort of frame a hitch
        // produces.
        StepRipples(field, {}, 0.25f);
        // For the hull at rest the expected depth is 0 and the ten per cent adds nothing, so the
        // fixed 1e-4 is what is left as tolerance.
        EXPECT_LE(field.Largest(), c.expected * 1.1f + 1e-4f) << "a clamped frame never blows up";
    }
}

TEST(RippleField, AHullFarOffOrNowhereTouchesNothingAndABadGridStaysSmall) {
    RippleField field(kSide, kSpacing);
    // 1e30 does not fit an integer grid index, and a NaN makes each ordered comparison false, so
    // such places have to be sorted out before they are turned into cells. (30, 30) is simply
    // outside the patch.
    for (Vec2 at : {Vec2(1e30f, 0), Vec2(0, -1e30f), Vec2(std::nanf(""), 0), Vec2(30, 30)})
        PushRipples(field, at, 1.5f, 10, 0.05f, 0.35f);
    EXPECT_EQ(field.Largest(), 0);
    // The speed asks for 10 x 0.05 = 0.5 m, so the limit of 0.35 m applies even with an endless
    // radius.
    PushRipples(field, {0, 0}, std::numeric_limits<float>::infinity(), 10, 0.05f, 0.35f);
    EXPECT_NEAR(field.Largest(), 0.35f, 1e-4f) << "a hull wider than the patch presses all of it";
    // The number of cells comes from side over spacing, which would be endless for 0 and about
    // twenty thousand million a side for 1e-9. Three is the smallest grid that still has a cell
    // inside its rim.
    for (float spacing : {0.0f, -1.0f, std::nanf(""), 1e-9f}) {
        RippleField odd(kSide, spacing);
        EXPECT_GE(odd.cells, 3);
        EXPECT_LE(odd.cells, 513);
    }
}

namespace {

/// Three tiles of water and the two soft pieces.
class SoftWaterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Object& holder = NewObject("soft water");
        swapper = &holder.Add<softWater>();
        for (size_t k = 0; k < 2; ++k) {
            swapper->soft[k] = &NewObject("piece", &holder);
            swapper->softSmall[k] = &NewObject("small piece", &holder);
        }
        // The loop makes four tiles, at x = 0, 20, 40 and 60. The ring holds two, so there is a
        // tile to drop out and one that is not touched at all.
        for (int k = 0; k < 4; ++k) {
            Object& tile = NewObject("tile");
            tile.SetPosition({20.0f * static_cast<float>(k), 0, 0});
            tile.Add<MeshRenderer>();
            tiles.push_back(&tile.Add<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); }));
        }
    }
    // A hidden tile keeps its object and its collider; what is looked at is whether its renderer
    // is enabled.
    bool Shown(int tile) const { return tiles[static_cast<size_t>(tile)]->Owner().Get<MeshRenderer>()->Enabled(); }
    bool Carries(int tile, Object& piece) const { return piece.Parent() == &tiles[static_cast<size_t>(tile)]->Owner(); }
    Object& Piece(size_t k) const { return static_cast<Object&>(*swapper->soft[k]); }

    softWater* swapper = nullptr;
    std::vector<BoxCollider*> tiles;
};

}  // namespace

TEST_F(SoftWaterTest, TheTwoTilesTouchedLastCarryThePiecesAndTheOneLeftBehindShowsAgain) {
    ASSERT_EQ(softWater::instance.Get(), swapper);
    swapper->replaceSoftWater(*tiles[0]);
    swapper->replaceSoftWater(*tiles[1]);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // The third tile takes slot 1 again, which held tile 0. Tile 0 therefore loses its piece and
    // must be drawn again, while tile 1 keeps slot 0.
    swapper->replaceSoftWater(*tiles[2]);
    EXPECT_TRUE(Shown(0)) << "A drops out of the ring";
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(3));
    // The slots are taken 1, 0, 1: the first tile's piece has moved on to the third.
    EXPECT_TRUE(Carries(1, Piece(0)));
    EXPECT_TRUE(Carries(2, Piece(1)));
    EXPECT_EQ(Piece(1).LocalPosition(), swapper->pieceAt);
    // Tile 2 stands at x = 40 and the piece sits 5 m along from the tile's own origin: 40 + 5 =
    // 45.
    EXPECT_NEAR(Piece(1).Position().x, 45, 1e-4f) << "in the middle of a 10 m tile";

    // Tile 1 already carries piece 0. If this touch moved the ring on, n would become 0 and a
    // piece would change tiles for nothing.
    swapper->replaceSoftWater(*tiles[1]);
    EXPECT_TRUE(Carries(2, Piece(1))) << "a tile already held changes nothing";
    EXPECT_EQ(swapper->n, 1);
}

// One touch of each kind leaves both n and nSmall at 1. With a shared counter the second touch
// would have moved on to slot 0, and the big tile could have lost its piece.
TEST_F(SoftWaterTest, SmallWaterHasARingOfItsOwnAndLeavesTheBigPiecesAlone) {
    swapper->replaceSoftWater(*tiles[0]);
    swapper->replaceSoftWaterSmall(*tiles[3]);
    auto& small = static_cast<Object&>(*swapper->softSmall[1]);
    EXPECT_TRUE(Carries(3, small));
    EXPECT_EQ(small.LocalPosition(), swapper->smallPieceAt);
    EXPECT_FALSE(Shown(3));
    EXPECT_TRUE(Carries(0, Piece(1)));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(swapper->n, 1);
    EXPECT_EQ(swapper->nSmall, 1);
}
