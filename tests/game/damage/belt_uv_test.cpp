// A running belt scrolls its picture and its bumps together.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/belt_uv.h"
#include "support/engine_test.h"

namespace {

class BeltTest : public testing_support::EngineTest {};

TEST_F(BeltTest, ItsPictureAndBumpsScrollTogetherAtItsSpeedWrappingAtWholeLengths) {
    auto material = std::make_shared<engine::Material>("standard");
    beltUV& belt = engine::NewObject("belt").Add<beltUV>([&](beltUV& b) { b.mat = material; });
    const float expected[] = {0.25f, 0.5f, 0.75f, 0, 0.25f};  // 325 lengths a second, 0.01 s a frame
    for (float offset : expected) {
        Frames(1, 0.01);
        float apart = std::abs(material->GetVector(beltUV::kPictureOffset).x - offset);
        EXPECT_LT(std::min(apart, 1 - apart), 1e-3f) << offset;  // a whole length apart is the same place
        EXPECT_EQ(material->GetVector(beltUV::kBumpsOffset), material->GetVector(beltUV::kPictureOffset));
    }
    EXPECT_EQ(belt.speed, 325);
    EXPECT_GE(belt.Offset.x, 0);
    EXPECT_LT(belt.Offset.x, 1);
}

}  // namespace
