// The airbags' sequence on a stand-in set of bags: they unfold, the side bags puff, they hold, then sag at the
// driver's bag's own pace and the side bags' slower one; a reset stows them, and the HUD notice shows once a cycle.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/airbags/airbags.h"
#include "game/level/car_state/body_mesh.h"
#include "support/engine_test.h"

namespace {

// Fires a set of three airbags and steps it in frames of 0.01 s, reading back the weights, speeds
// and material values it writes. Speeds are drawn from ranges, so most checks are bounds rather
// than exact values. Time adds up within a test, so adding or removing frames shifts what the
// later checks see.
class AirbagsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::RegisterTemplate(airbags::kMessage, [](engine::Object& root) { root.name = "notice"; });
        hud = &engine::NewObject("messages");
        // This parent is static and outlives the test, which is why TearDown clears it.
        bodyMesh::messageParent = hud;
        engine::Object& holder = engine::NewObject("airbags");
        for (const char* name : {"Airbag1", "Airbag2", "Airbag3"})
            engine::NewObject(name, &holder).Add<engine::MeshRenderer>().mesh = std::make_shared<engine::Mesh>();
        // Added after its three child bags exist; the test never fills the bag lists itself.
        set = &holder.Add<airbags>();
    }
    void TearDown() override {
        bodyMesh::messageParent = {};
        EngineTest::TearDown();
    }
    int Notices() const { return static_cast<int>(hud->Children().size()); }
    std::vector<float> Weights(size_t bag) const {
        return set->bags[bag]->Get<engine::MeshRenderer>()->blendShapeWeights;
    }
    engine::Object* hud = nullptr;
    airbags* set = nullptr;
};

}  // namespace

TEST_F(AirbagsTest, BagsUnfoldHoldAndSagEachAtItsPaceAndAResetStowsThem) {
    for (auto& bag : set->bags) EXPECT_FALSE(bag->ActiveSelf()) << "stowed until fired";
    // Front and side lists share the bags' indices, with an empty entry where a bag is of the
    // other kind.
    EXPECT_TRUE(set->frontBags[0] && !set->sideBags[0]);
    EXPECT_TRUE(set->sideBags[1] && set->sideBags[2]);
    set->PlayAirbags();
    EXPECT_TRUE(set->fired);
    Frames(1, 0.01);
    for (auto& bag : set->bags) EXPECT_TRUE(bag->ActiveSelf()) << "out on the frame after the impact";
    EXPECT_EQ(Notices(), 1);
    Frames(25, 0.01);  // 0.25 s: unfolded at 500 to 1000 a second, whatever was drawn
    // Even at the slowest 500 a second, a full weight of 100 is covered in 0.2 s, within the time
    // run so far.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Weights(i).at(airbags::kFolded), 0) << "bag " << i;
        EXPECT_FALSE(set->nowOpen[i]);
    }
    EXPECT_EQ(Weights(0).at(airbags::kPuffed), 0) << "the driver's bag does not puff";
    EXPECT_EQ(Weights(1).at(airbags::kPuffed), 100);
    set->PlayAirbags();  // another knock while they are out changes nothing
    Frames(1, 0.01);
    EXPECT_EQ(Weights(1).at(airbags::kFolded), 0);
    EXPECT_EQ(Notices(), 1);
    // Sagging: the driver's bag at 40 to 45 a second, the side bags at 20 to 22, until fully deflated.
    Frames(100, 0.01);
    const struct {
        size_t bag;
        float low, high;
    } paces[] = {{0, 40, 45}, {1, 20, 22}, {2, 20, 22}};
    for (const auto& pace : paces) {
        EXPECT_GE(set->usedValSpeed[pace.bag], pace.low);
        EXPECT_LE(set->usedValSpeed[pace.bag], pace.high);
        float deflated = Weights(pace.bag).at(airbags::kDeflated);
        EXPECT_GT(deflated, 0) << "bag " << pace.bag << " is letting its gas go";
        // 127 frames, or 1.27 s, have passed since firing, so 1.3 s of sagging is a ceiling: 45 a
        // second gives 58.5 for the driver's bag.
        EXPECT_LT(deflated, pace.high * 1.3f) << "bag " << pace.bag << " at its own pace";
    }
    // The slowest pace, 20 a second, needs 5 s for the full 100, which is what these frames last.
    Frames(500, 0.01);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Weights(i).at(airbags::kDeflated), 100) << "bag " << i;

    set->hide();
    EXPECT_FALSE(set->fired);
    for (auto& bag : set->bags) EXPECT_FALSE(bag->ActiveSelf());
    set->PlayAirbags();
    Frames(1, 0.01);
    // The first notice is still a child of the HUD object, so the count goes on from one.
    EXPECT_EQ(Notices(), 2) << "a new cycle shows the notice again";
    EXPECT_GT(set->usedVal[0], 0) << "a stowed bag opens from part deflated";
    EXPECT_LT(set->usedVal[0], 38);
}

TEST_F(AirbagsTest, TheFabricsWaveStartsWhereTheBagsAreAndDiesAwayAsTheyOpen) {
    auto fabric = std::make_shared<engine::Material>("standard");
    // One material is shared by all three bags, so the values read below may come from any of
    // them.
    for (auto& bag : set->bags) bag->Get<engine::MeshRenderer>()->materials = {fabric};
    set->Owner().SetPosition({1, 2, 3});
    Frames(1, 0.01);
    EXPECT_EQ(fabric->GetFloat("_ControlTime", -1), 1) << "written every frame";
    EXPECT_FALSE(fabric->Has("_Amplitude")) << "no wave while the bags are stowed";
    set->PlayAirbags();
    Frames(1, 0.01);
    EXPECT_EQ(fabric->GetVector("_ModelOrigin"), engine::Vec4(1, 2, 3, 0));
    float impact = fabric->GetVector("_ImpactOrigin").z;
    EXPECT_GE(impact, -0.2f);
    EXPECT_LE(impact, 0.2f);
    // One frame has already cost 0.1 * 0.01 = 0.001, which the tolerance allows for.
    EXPECT_NEAR(fabric->GetFloat("_Amplitude", -1), 0.06f, 0.002f) << "0.06 as they open";
    EXPECT_NEAR(fabric->GetFloat("_WaveSpeed", -1), 0.25f, 0.01f) << "25 a second";
    Frames(100, 0.01);
    float spent = fabric->GetFloat("_Amplitude", -1);
    // 0.06 is used up after 0.6 s of the second just run. The last step can overshoot zero by at
    // most 0.001, hence the lower bound.
    EXPECT_LE(spent, 0) << "it loses 0.1 a second, to just below 0";
    EXPECT_GT(spent, -0.002f);
    float phase = fabric->GetFloat("_WaveSpeed", -1);
    Frames(10, 0.01);
    // Exact equality is meant: a single further step would add about 0.25.
    EXPECT_EQ(fabric->GetFloat("_WaveSpeed", -1), phase) << "and stops once spent";
}
