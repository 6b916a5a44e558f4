// The saved look that reaches the car beyond colours: the wheel set and its rim, the catalogue's paint finish and
// the decal of an old save kept as text, on a stand-in car with four rims and one torn-off wheel.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "framework/utils/base64.h"
#include "game/level/car_state/body_mesh.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/wheels_type_data.h"
#include "game/shell/save/car_customization_data.h"
#include "support/engine_test.h"

namespace {

constexpr int kCar = 9024;      ///< a catalogue record of this test's own
constexpr int kSet = 90;        ///< the wheel set the car comes with
constexpr int kOtherSet = 91;   ///< a set with a single rim
constexpr int kDefaultRim = 1;  ///< the car's rim in its set
constexpr int kRimsInSet = 3;

int setsMade = 0;  ///< how often a wheel set was made: each load after a release makes it again

// Meshes and occlusion textures are parallel lists, and each name carries its index, so a test can
// tell from the name which rim was picked.
std::shared_ptr<WheelsTypeData> MakeSet(int rims) {
    ++setsMade;
    auto set = std::make_shared<WheelsTypeData>();
    // Multiplied per axis with the car's rimsFit of {0.5, 1.5, 1.5}, this gives the {0.5, 3, 3}
    // the first test expects.
    set->RimsLocalScale = {1, 2, 2};
    for (int i = 0; i < rims; ++i) {
        set->_rims.push_back(std::make_shared<engine::Mesh>());
        set->_rims.back()->name = "rim " + std::to_string(i);
        set->_aoTexture.push_back(std::make_shared<engine::Texture>(1, 1));
        set->_aoTexture.back()->name = "occlusion " + std::to_string(i);
    }
    return set;
}

// Puts a bodyMesh on a bare car with five rim renderers. The sets and the record are registered
// once for the suite and made when loaded, so setsMade runs on across tests and is only compared
// with an earlier reading.
class BodyMeshLookTest : public testing_support::EngineTest {
protected:
    static void SetUpTestSuite() {
        engine::Resources::Register<WheelsTypeData>(WheelsTypeData::Path(kSet), [] { return MakeSet(kRimsInSet); });
        engine::Resources::Register<WheelsTypeData>(WheelsTypeData::Path(kOtherSet), [] { return MakeSet(1); });
        engine::Resources::Register<CarData>(CarCatalogue::RecordPath(kCar), [] {
            auto car = std::make_shared<CarData>();
            car->DefaultTireIndex = kSet;
            car->DefaultRimIndex = kDefaultRim;
            // Four different values, so a figure that lands in the wrong paint property shows up.
            car->metalBody = 0.3f;
            car->smoothnessBody = 0.66f;
            car->metalDecal = 0.1f;
            car->smoothnessDecal = 0.8f;
            return car;
        });
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::Object& car = engine::NewObject("car");
        // The first four are the wheels on the car; the fifth stands for the torn-off wheel and
        // goes into separateRims.
        for (int i = 0; i < 5; ++i) rims.push_back(&engine::NewObject("rim", &car).Add<engine::MeshRenderer>());
        state = &engine::NewObject("body", &car).Add<bodyMesh>([&](bodyMesh& made) {
            made.curCar = kCar;
            made.bodyMat = paint;
            made.rimsMat = rimMaterial;
            for (int i = 0; i < 4; ++i) made.rimsVisuals.emplace_back(rims[static_cast<size_t>(i)]);
            made.separateRims.emplace_back(rims[4]);
            made.rimsFit = {0.5f, 1.5f, 1.5f};
        });
        paint->SetTexture("_Decal", builtDecal);
    }
    // A wheel without a mesh reads as "none", so a failed check prints a name and does not follow
    // a null mesh.
    std::string RimShown(size_t wheel) const {
        return rims[wheel]->mesh ? rims[wheel]->mesh->name : std::string("none");
    }

    std::shared_ptr<engine::Material> paint = std::make_shared<engine::Material>("car_paint");
    std::shared_ptr<engine::Material> rimMaterial = std::make_shared<engine::Material>("standard");
    std::shared_ptr<engine::Texture> builtDecal = std::make_shared<engine::Texture>(1, 1);
    std::vector<engine::MeshRenderer*> rims;
    bodyMesh* state = nullptr;
};

}  // namespace

// With nothing stored in the slot, the set and rim come from the car's record: set 90, rim 1.
TEST_F(BodyMeshLookTest, AFreshSlotWearsTheCarsOwnWheelAndFinishAndEveryWheelShowsIt) {
    CarCustomizationData fresh;
    state->SetUpCustomisation(fresh);
    EXPECT_EQ(state->tyreTypeN, kSet);
    EXPECT_EQ(state->rimsN, kDefaultRim);
    for (size_t wheel = 0; wheel < rims.size(); ++wheel) {
        EXPECT_EQ(RimShown(wheel), "rim 1") << "wheel " << wheel << ", the torn-off one last";
        EXPECT_EQ(rims[wheel]->Owner().LocalScale(), engine::Vec3(0.5f, 3, 3)) << "the set's scale fitted to the tyre";
    }
    ASSERT_TRUE(rimMaterial->GetTexture("_OcclusionMap"));
    EXPECT_EQ(rimMaterial->GetTexture("_OcclusionMap")->name, "occlusion 1");
    // The rim material uses one and the same texture as its main picture and as its occlusion map.
    EXPECT_EQ(rimMaterial->GetTexture("_MainTex"), rimMaterial->GetTexture("_OcclusionMap"));
    EXPECT_FLOAT_EQ(paint->GetFloat("_Metal"), 0.3f);
    EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.66f);
    // The record's decal metal value drives the transparency property, and its decal smoothness
    // the reflection property.
    EXPECT_FLOAT_EQ(paint->GetFloat("_DecalTransparency"), 0.1f);
    EXPECT_FLOAT_EQ(paint->GetFloat("_DecalReflection"), 0.8f);
    // The fresh slot has no paint text, so the decal the material was built with stays.
    EXPECT_EQ(paint->GetTexture("_Decal"), builtDecal);
}

TEST_F(BodyMeshLookTest, AStoredRimOrSetIsWornAndARimTheSetLacksGivesWayToItsFirst) {
    struct Case {
        const char* what;
        int rim, tyre;  ///< -1: not stored
        int expectSet;
        const char* expectRim;
    };
    // One bodyMesh goes through the cases in turn, so each must also undo the look before it. In
    // the third, the car's rim index 1 is looked up in a set whose only index is 0, so rim 0 is
    // worn; 7 and -3 fall outside 0 to 2 and end the same way.
    const Case cases[] = {
        {"rim stored, set not: the car's own set", 2, -1, kSet, "rim 2"},
        {"both stored", 0, kOtherSet, kOtherSet, "rim 0"},
        {"a set stored, rim not: the car's rim index in it, which it lacks", -1, kOtherSet, kOtherSet, "rim 0"},
        {"a rim beyond the set", 7, -1, kSet, "rim 0"},
        {"a negative rim", -3, -1, kSet, "rim 0"},
    };
    for (const Case& c : cases) {
        CarCustomizationData record;
        // A value of -1 leaves the field unset, which is not the same as storing a number: the
        // car's own figure is then used.
        if (c.rim != -1) record.rimsN.SetValue(c.rim);
        if (c.tyre != -1) record.tireN.SetValue(c.tyre);
        state->SetUpCustomisation(record);
        EXPECT_EQ(state->tyreTypeN, c.expectSet) << c.what;
        for (size_t wheel = 0; wheel < rims.size(); ++wheel) EXPECT_EQ(RimShown(wheel), c.expectRim) << c.what;
    }
}

TEST_F(BodyMeshLookTest, OnlyTheChosenRimStaysInMemoryAndOtherRimsAreMadeAgainOnDemand) {
    state->SetUpCustomisation(CarCustomizationData{});
    // Read after the look is set up, so the loads that needed are not counted.
    int made = setsMade;
    EXPECT_EQ(state->GetRimMesh(kDefaultRim)->name, "rim 1");
    EXPECT_EQ(state->GetRimAo(kDefaultRim)->name, "occlusion 1");
    EXPECT_EQ(setsMade, made) << "the chosen rim comes from the cache";
    ASSERT_TRUE(state->GetRimMesh(0));
    EXPECT_EQ(state->GetRimMesh(0)->name, "rim 0");
    EXPECT_GT(setsMade, made) << "the set was released, so another rim makes it again";
    // Valid indices run from 0 to 2, so 3 is the first one past the end; it and -1 give null.
    EXPECT_FALSE(state->GetRimMesh(kRimsInSet));
    EXPECT_FALSE(state->GetRimAo(-1));
    // The set is changed before the rim is chosen in it. Wheel 2 then goes from rim 1 to rim 0.
    state->setRubberType(kOtherSet);
    state->setRimsVisuals(0);
    EXPECT_EQ(RimShown(2), "rim 0");
}

TEST_F(BodyMeshLookTest, AnOldSavesPaintTextBecomesTheDecalAndTextThatIsNoPictureIsIgnored) {
    engine::Texture picture(2, 1);
    // The picture is two texels wide against the built decal's one, and its texels differ, so the
    // checks on width and on the second texel show that this picture arrived, unmirrored. PNG
    // keeps colours exactly, so they can be compared for equality.
    picture.SetPixel(0, 0, 0xff0000ffu);
    picture.SetPixel(1, 0, 0x00ff00ffu);
    CarCustomizationData record;
    record.carpaint = framework::EncodeBase64(engine::EncodePng(picture));
    state->SetUpCustomisation(record);
    std::shared_ptr<engine::Texture> decal = paint->GetTexture("_Decal");
    ASSERT_TRUE(decal);
    EXPECT_NE(decal, builtDecal);
    EXPECT_EQ(decal->Width(), 2);
    EXPECT_EQ(decal->GetPixel(1, 0), 0x00ff00ffu);

    for (const char* broken : {"not base64 at all!", "aGVsbG8="}) {  // the second decodes, to no picture
        // The picture from the step before is still on the paint, so the built decal is put back
        // first; finding it unchanged afterwards shows that the text was ignored.
        paint->SetTexture("_Decal", builtDecal);
        record.carpaint = broken;
        state->SetUpCustomisation(record);
        EXPECT_EQ(paint->GetTexture("_Decal"), builtDecal) << broken;
    }
}
