// The glass of the player's car through its states: cracked, fallen out, shattered and restored, as the glass
// shader reads them, and a crash ended at once by the player.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

// Gives the player's car two fresh glass materials, so that each property read in a test was put
// there by SetUp or by the car's own glass code.
class GlassStatesTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        owner = deformationTest::instance.Get();
        ASSERT_NE(owner, nullptr);
        side = std::make_shared<Material>("glass");
        side->SetFloat("_Transprnt", 0.4f);
        front = std::make_shared<Material>("glass");
        // The reflection has to be in place before the materials are handed over: the first test
        // reads 0.7 from both without running a frame in between. The side glass likewise gets its
        // 0.4 transparency first, which the restore must bring back.
        gameplayManager::instance->glassReflection = 0.7f;
        owner->setGlassMat(side);
        owner->setFrontGlassMat(front);
        owner->glassParticles = NewObject("shards");
    }
    deformationTest* owner = nullptr;
    std::shared_ptr<Material> side, front;
};

}  // namespace

TEST_F(GlassStatesTest, GlassTakesTheLevelsReflectionAndFallsOutAndComesBackWhole) {
    EXPECT_FLOAT_EQ(side->GetFloat("_RefIntensity"), 0.7f) << "the level's reflection, given with the material";
    EXPECT_FLOAT_EQ(front->GetFloat("_RefIntensity"), 0.7f);

    owner->glassDestruct();
    const struct {
        const char* property;
        float value;
    } fallen[] = {{"_Transprnt", 0}, {"_RefIntensity", 0}, {"_DecalTransparency", 0}, {"_CutOff", 1}};
    // Three of the expected values are 0, so the default of -1 makes a property that was never
    // written fail instead of passing for a zero.
    for (const auto& f : fallen) EXPECT_FLOAT_EQ(side->GetFloat(f.property, -1), f.value) << f.property;
    EXPECT_EQ(side->GetVector("_MainTex_ST", Vec4(-1)), Vec4(0, 0, 0, 0)) << "its picture shrinks to nothing";

    // The order matters: the glass is shattered first and the crack is asked for afterwards, which
    // must leave the crack value at 0.
    owner->CrashAllGlass();
    owner->destructGlass();
    EXPECT_FLOAT_EQ(side->GetFloat("_CrackVal", -1), 0) << "shattered glass does not crack";

    // _CutOff is 1 both here and in the fallen state, so it does not tell the two apart;
    // transparency, reflection and decals do. The side and front glass share their specular and
    // reflection values but differ in smoothness, 1 against the front's own value.
    owner->glasRestore();
    const struct {
        Material* glass;
        const char* property;
        float value;
    } whole[] = {
        {side.get(), "_Transprnt", 0.4f},      {side.get(), "_CutOff", 1},
        {side.get(), "_Specular", 0.6f},       {side.get(), "_RefIntensity", 0.7f},
        {side.get(), "_DecalTransparency", 1}, {side.get(), "_CrackVal", 0},
        {side.get(), "_Glossiness", 1},        {front.get(), "_CutOff", 1},
        {front.get(), "_Specular", 0.6f},      {front.get(), "_RefIntensity", 0.7f},
        {front.get(), "_CrackVal", 0},         {front.get(), "_Glossiness", deformationTest::FrontGlassSmoothness()}};
    for (const auto& w : whole)
        EXPECT_FLOAT_EQ(w.glass->GetFloat(w.property, -1), w.value)
            << (w.glass == side.get() ? "side " : "front ") << w.property;
    // The first two numbers are the texture's tiling and the last two its offset, so this is the
    // picture at its normal size and place.
    EXPECT_EQ(side->GetVector("_MainTex_ST", Vec4(-1)), Vec4(1, 1, 0, 0));
    EXPECT_FALSE(owner->glassDestructed || owner->glassFrontDestructed);
}

TEST_F(GlassStatesTest, EndingACrashAtOnceRestoresFullSpeedAndFreesTheCarUnlessACrashHoldsItFast) {
    RigidBody& body = *car->Get<RigidBody>();
    // Each pass sets the whole crash state again, because ending the crash clears part of it. In
    // both passes the flag drops and time returns from 0.1 to 1; the body stays kinematic just in
    // the pass where the crash holds the car fast.
    for (bool heldFast : {false, true}) {
        owner->nowEndCrash = true;
        owner->zavavCrashed = heldFast;
        body.SetKinematic(true);
        Time::SetScale(0.1f);
        owner->forceEndCrash();
        EXPECT_FALSE(owner->nowEndCrash);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_EQ(body.IsKinematic(), heldFast);
    }
}
