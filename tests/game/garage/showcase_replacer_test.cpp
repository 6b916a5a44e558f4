// The garage's authoring aid that parks a selector on one of the showroom's car holders.

#include "game/garage/authoring/showcase_replacer.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace {

// Needs nothing beyond the engine's own set-up; the test builds a small showroom of places, each
// with a holder as its first child.
class ShowcaseReplacerTest : public testing_support::EngineTest {};

TEST_F(ShowcaseReplacerTest, TheSelectorGoesOntoTheChosenHolderAtItsPlace) {
    engine::Object& showroom = engine::NewObject("showroom");
    std::vector<engine::Object*> holders;
    for (int i = 0; i < 3; ++i) {
        engine::Object& place = engine::NewObject("place " + std::to_string(i), &showroom);
        place.SetLocalPosition({static_cast<float>(i) * 4, 0, 0});
        // The holder is made before the lamp, as placeAll takes a place's first child; the lamp
        // must not be picked up as a further holder.
        holders.push_back(&engine::NewObject("holder", &place));
        engine::NewObject("lamp", &place);
    }
    engine::NewObject("empty place", &showroom);
    engine::Object& selector = engine::NewObject("selector");
    showcaseReplacer& replacer = showroom.Add<showcaseReplacer>([&](showcaseReplacer& made) {
        made.selector = selector;
        made.localPos = {0, 1.5f, 0};
    });
    // Fills carHolder, the list that selectCar indexes, so it has to run first.
    replacer.placeAll();
    ASSERT_EQ(replacer.carHolder.size(), 3u) << "a place without a child has no holder";
    // Place 2 stands at x = 2 * 4 = 8 and its holder has no offset, so the selector, 0 along x
    // from the holder, ends at world x 8.
    replacer.selectCar(2);
    EXPECT_EQ(selector.Parent(), holders[2]);
    EXPECT_EQ(selector.LocalPosition(), engine::Vec3(0, 1.5f, 0));
    EXPECT_FLOAT_EQ(selector.Position().x, 8);
    replacer.selectCar(7);  // no such holder: it stays
    EXPECT_EQ(selector.Parent(), holders[2]);
}

}  // namespace
