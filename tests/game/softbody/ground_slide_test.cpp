/*
 * Runs one yes-or-no rule over a table of contacts: SlidesOnGround weighs the surface's slope, the
 * way the car's up vector points and how fast the contact point closes in, and a single unfit
 * value is enough for a no.
 */
#include <gtest/gtest.h>

#include "game/softbody/collision/ground_slide.h"

using engine::Vec3;

TEST(GroundSlide, OnlyGroundACarLiesOnWithItsRoofOrSideIsSlidOn) {
    const Vec3 kUpright(0, 1, 0), kOnItsRoof(0, -1, 0), kOnItsSide(1, 0, 0), kGround(0, 1, 0);
    const Vec3 kSliding(0, -0.3f, 11);  // 40 km/h along the ground, sinking a little under its weight
    const struct {
        const char* what;
        // The normal's y is the cosine of the slope: 0.485 (61 degrees) is refused and 0.515 (59
        // degrees) accepted. An approach of exactly kSlideApproach already counts as too fast.
        Vec3 normal, carUp, pointVelocity;
        bool slides;
    } kCases[] = {
        {"a roof sliding on the road", kGround, kOnItsRoof, kSliding, true},
        {"a side sliding on the road", kGround, kOnItsSide, kSliding, true},
        {"a roof lying still", kGround, kOnItsRoof, Vec3(0), true},
        {"a roof coming down on the road at the limit", kGround, kOnItsRoof, Vec3(0, -kSlideApproach, 5), false},
        {"a roof dropped on the road", kGround, kOnItsRoof, Vec3(0, -9, 0), false},
        {"an upright car's road, the wheels' and the hull's already", kGround, kUpright, kSliding, false},
        {"a car tipped just short of where the road comes from below it", kGround, Vec3(0, 0.46f, 0.888f), kSliding,
         false},
        {"a wall beside a car on its roof", Vec3(1, 0, 0), kOnItsRoof, kSliding, false},
        {"a slope of 61 degrees", Vec3(0.875f, 0.485f, 0), kOnItsRoof, kSliding, false},
        {"a slope of 59 degrees", Vec3(0.857f, 0.515f, 0), kOnItsRoof, kSliding, true},
    };
    for (const auto& c : kCases) EXPECT_EQ(SlidesOnGround(c.normal, c.carUp, c.pointVelocity), c.slides) << c.what;
}
