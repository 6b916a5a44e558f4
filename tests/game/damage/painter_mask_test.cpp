/*
 * Checks how scratches are painted onto the car: rays are cast at its panels, and the places they
 * hit turn white in a small mask texture that the body material shows. The painter needs frames to
 * run before it has a collider to paint on, so most tests run the scene first and then call Paint
 * directly. A repair or a clear leaves an empty mask, and a changed car must be picked up anew.
 * Two further tests need no scene and check the arithmetic alone, for texels and for ray
 * directions.
 */
#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/level/car_state/body_mesh.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

class PainterMaskTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        // No frame has run since the painter was added, so a test can still see it as it is before
        // it has found the car.
        painter = &NewObject("scratch mask").Add<PainterMask>();
    }

    // Counts the scratched texels: those whose top byte is fully set.
    static int White(const PainterMask& mask) {
        int white = 0;
        for (int y = 0; y < mask.mask->Height(); ++y)
            for (int x = 0; x < mask.mask->Width(); ++x) white += (mask.mask->GetPixel(x, y) >> 24) == 0xffu;
        return white;
    }
    /// A bundle of rays at the car's left side, half a metre up, from a metre out.
    void PaintLeftSide() {
        Vec3 side = car->TransformPoint({-0.9f, 0.6f, 0});
        painter->Paint(side - car->Right(), side);
    }

    PainterMask* painter = nullptr;
};

}  // namespace

TEST_F(PainterMaskTest, TheCarsPaintedPanelsAreCombinedIntoOneColliderThatTakesScratches) {
    // The size is 256 as the component is made and drops to 8 once it has run with the car.
    EXPECT_EQ(painter->maskSize, 256);
    Run(0.2);
    EXPECT_EQ(painter->maskSize, 8);
    ASSERT_EQ(painter->colliders.size(), 1u);
    ASSERT_TRUE(painter->colMain);
    EXPECT_EQ(painter->colliders.front().Get(), painter->colMain.Get());
    EXPECT_EQ(painter->colMain->Owner().name, "paintMesh");
    EXPECT_EQ(painter->mat, bodyMesh::instance->bodyMat);
    EXPECT_EQ(painter->mat->GetTexture("_Scratches"), painter->mask);
    EXPECT_EQ(White(*painter), 0);
    PaintLeftSide();
    int scraped = White(*painter);
    EXPECT_GT(scraped, 0);
    // The mask has 8 x 8 = 64 texels, so one bundle may whiten at most half of it.
    EXPECT_LE(scraped, 32);
    // The hood is a panel of its own: it takes scratches too.
    Vec3 hood = car->TransformPoint({0, 1.2f, 1.4f});
    painter->Paint(hood + car->Up(), hood);
    EXPECT_GT(White(*painter), scraped);
}

TEST_F(PainterMaskTest, AChangedCarIsCombinedAsTheFirstWasAndRepairClearsItsScratches) {
    Run(0.2);
    gameplayManager::instance->loadNewCar(24);
    Run(0.3);
    // The fixture's pointer still means the old car, so it is fetched again before the paint
    // points are worked out from it.
    car = gameplayManager::instance->loadedcar.Get();
    ASSERT_EQ(painter->colliders.size(), 1u) << "the new car's panels are combined, not taken one by one";
    ASSERT_TRUE(painter->colMain);
    EXPECT_TRUE(painter->colMain->Owner().IsChildOf(*car));
    EXPECT_EQ(painter->mat, bodyMesh::instance->bodyMat);
    PaintLeftSide();
    Vec3 hood = car->TransformPoint({0, 1.2f, 1.4f});
    painter->Paint(hood + car->Up(), hood);
    EXPECT_GT(White(*painter), 0);
    // Holding the old texture keeps it alive, so the new one cannot land at the same address and
    // pass for it. The repair replaces the texture, which is why the material must be pointed at
    // the new one too.
    std::shared_ptr<Texture> scratched = painter->mask;
    bodyMesh::instance->repair();
    EXPECT_NE(painter->mask, scratched);
    EXPECT_EQ(White(*painter), 0);
    EXPECT_EQ(painter->mat->GetTexture("_Scratches"), painter->mask);
}

TEST_F(PainterMaskTest, PaintingWithNoCarToPaintDoesNothingAndEveryClearIsFreshWithItsOwnOffset) {
    painter->Paint({0, 1, 5}, {0, 1, 0});  // before its first frame: nothing to paint on
    EXPECT_TRUE(painter->colliders.empty());
    Run(0.2);
    Vec4 first = painter->mat->GetVector("_ScratchesOffset");
    bool moved = false;
    // Whole numbers from -20 to 19 allow 40 x 40 = 1600 offsets, so one clear could happen to
    // repeat the first. It is enough that one of the eight differs.
    for (int i = 0; i < 8; ++i) {
        PaintLeftSide();
        painter->clearTexture();
        EXPECT_EQ(White(*painter), 0);
        Vec4 offset = painter->mat->GetVector("_ScratchesOffset");
        for (float value : {offset.x, offset.y}) {
            EXPECT_GE(value, -20);
            EXPECT_LT(value, 20);
            EXPECT_EQ(value, std::floor(value));
        }
        moved = moved || offset != first;
    }
    EXPECT_TRUE(moved);
    // Both points are worked out while the car still exists, since its transform cannot be asked
    // once it is destroyed.
    Vec3 side = car->TransformPoint({-0.9f, 0.6f, 0}), out = -car->Right();
    Destroy(*car);
    Run(0.1);
    painter->Paint(side + out, side);  // where the car was: it and its collider are gone
    EXPECT_EQ(White(*painter), 0);
}

TEST(PainterMaskTexels, ACoordinateOnTheFarEdgeFallsInTheLastTexel) {
    struct Case {
        Vec2 uv, texel;
    };
    // A coordinate of 1 gives 1 * 8 = 8, one past the last texel, and must come back as 7; 1.5 and
    // -0.2 are held to 7 and 0 likewise. Inside the range the fraction is dropped: 0.3 * 8 = 2.4
    // gives 2. NaN must be caught before the conversion to an integer, which C++ leaves undefined
    // for it, and gives 0.
    for (Case c : {Case{{0, 0}, {0, 0}}, Case{{1, 1}, {7, 7}}, Case{{0.999f, 0.5f}, {7, 4}},
                   Case{{1.5f, -0.2f}, {7, 0}}, Case{{NAN, 0.3f}, {0, 2}}})
        EXPECT_EQ(PainterMask::TexelOf(c.uv, 8, 8), c.texel) << c.uv.x << ", " << c.uv.y;
}

TEST(PainterMaskApproach, RaysComeFromWhereTheBlowCameFromWhateverWayTheLastNodeTouched) {
    // The car's velocity change, the last node's contact normal, and the way out of the car the rays start from.
    const struct {
        const char* hit;
        Vec3 change, normal, approach;
    } cases[] = {
        {"a wall ahead", {0, 0, -15}, {0, 0, -1}, {0, 0, 1}},
        // A pole wrapped into the right side: the last node touched it from behind, the blow came from the right.
        {"a pole on the right", {-4, 0, 0.1f}, {-0.14f, 0, 0.99f}, glm::normalize(Vec3(4, 0, -0.1f))},
        {"a press from above", {0, -6, 0}, {0, 1, 0}, {0, 1, 0}},
        {"no change at all", {0, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
    };
    // The approach is the velocity change reversed and normalised; the contact normal, also
    // reversed, counts just when there is no change. The press from above tells the two apart: the
    // reversed change points up, while the reversed normal would point down.
    for (const auto& c : cases) {
        Vec3 approach = PainterMask::ApproachOf(c.change, c.normal);
        EXPECT_NEAR(glm::distance(approach, c.approach), 0, 1e-5f) << c.hit;
    }
}
