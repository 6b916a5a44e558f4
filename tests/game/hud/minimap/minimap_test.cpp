#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"
#include "game/hud/minimap/minimap_arrow.h"
#include "game/hud/minimap/minimap_math.h"

using engine::Vec3;
using minimap::Mapping;

namespace {
/// 2 minimap units per metre, the origin at (100, 0, -50), tiles of 400 x 300 metres when looping.
Mapping Looping() {
    return {.scaleValMap = 0.5f,
            .scaleValMinimap = 1,
            .mapOffset = {100, 0, -50},
            .mapOffsetMinimap = {3, -4, 0},
            .loopX = true,
            .loopZ = true,
            .loopSizeX = 400,
            .loopSizeZ = 300};
}
}  // namespace

TEST(MinimapMath, ThePictureFollowsThePlayerAndFoldsIntoOneTile) {
    struct Case {
        Vec3 player, relative;
    };
    // Relative positions worked by hand: (player - offset) folded into 0..400 on x and 0..300 on z.
    for (Case c : {Case{{150, 7, 0}, {50, 7, 50}}, Case{{499, 0, 249}, {399, 0, 299}}, Case{{501, 0, 251}, {1, 0, 1}},
                   Case{{-350, 0, -400}, {350, 0, 250}}}) {
        Vec3 relative = minimap::RelativeToMap(Looping(), c.player);
        EXPECT_NEAR(relative.x, c.relative.x, 1e-3f) << c.player.x;
        EXPECT_NEAR(relative.z, c.relative.z, 1e-3f) << c.player.z;
        EXPECT_EQ(relative.y, c.relative.y) << "height is left alone";
        Vec3 picture = minimap::PictureOffset(Looping(), c.player);
        EXPECT_NEAR(picture.x, c.relative.x * 2 + 3, 1e-2f);
        EXPECT_NEAR(picture.y, c.relative.z * 2 - 4, 1e-2f);
    }
    // Crossing a tile boundary makes the picture jump back by one tile's length, times the scale.
    float before = minimap::PictureOffset(Looping(), {499.5f, 0, 0}).x;
    float after = minimap::PictureOffset(Looping(), {500.5f, 0, 0}).x;
    EXPECT_NEAR(before - after, 400 * 2 - 2, 1e-2f);
}

TEST(MinimapMath, AMarkLandsWhereThePictureWouldPutAPlayerStandingOnIt) {
    Mapping flat = Looping();
    flat.loopX = flat.loopZ = false;
    Vec3 player{180, 0, 20};
    for (Vec3 point : {Vec3{120, 5, -30}, Vec3{-400, 0, 900}, Vec3{100, 0, -50}}) {
        Vec3 mark = minimap::MinimapPosition(flat, point, player);
        Vec3 picture = minimap::PictureOffset(flat, point);
        EXPECT_NEAR(mark.x, -picture.x, 1e-3f);
        EXPECT_NEAR(mark.y, -picture.y, 1e-3f);
    }
    // On a looping map a point one tile ahead lands where its twin in the player's tile does.
    Vec3 twin{130, 0, -20}, ahead = twin + Vec3(400, 0, 300);
    Vec3 inTile = minimap::MinimapPosition(Looping(), twin, player);
    Vec3 nextTile = minimap::MinimapPosition(Looping(), ahead, player + Vec3(400, 0, 300));
    EXPECT_NEAR(inTile.x, nextTile.x, 1e-2f);
    EXPECT_NEAR(inTile.y, nextTile.y, 1e-2f);
    // A loop without a size divides by nothing: the axis simply has no tiles.
    Mapping broken = Looping();
    broken.loopSizeZ = 0;
    Vec3 safe = minimap::MinimapPosition(broken, twin, player);
    EXPECT_TRUE(std::isfinite(safe.x) && std::isfinite(safe.y));
}

TEST(MinimapArrow, ItPointsWhereTheCarHeads) {
    struct Case {
        float yaw;
        int tipX, tipY;  ///< a pixel near the tip, screen y up
    };
    constexpr int kHalf = minimapArrow::kPixels / 2, kReach = minimapArrow::kPixels * 3 / 10;
    for (Case c : {Case{0, kHalf, kHalf + kReach}, Case{90, kHalf + kReach, kHalf}, Case{180, kHalf, kHalf - kReach},
                   Case{270, kHalf - kReach, kHalf}}) {
        engine::Texture picture(1, 1);
        minimapArrow::Paint(picture, minimap::ArrowAngle(c.yaw));
        EXPECT_EQ(picture.GetPixel(c.tipX, c.tipY) & 0xff, 0xffU) << "the tip is drawn at yaw " << c.yaw;
        int backX = 2 * kHalf - c.tipX, backY = 2 * kHalf - c.tipY;
        EXPECT_EQ(picture.GetPixel(backX, backY) & 0xff, 0U) << "the notch behind is clear at yaw " << c.yaw;
    }
}
