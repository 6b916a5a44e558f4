// The live car state on a small stand-in car: pop-up lamps open and light, a repair washes the dirt off, a spiked
// tyre goes flat once and stays flat through the repair, and the rain reaches paint and glass.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/reset_button.h"
#include "game/world/weather/clouds.h"
#include "support/engine_test.h"

namespace {

class BodyMeshTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Object& car = engine::NewObject("car");
        for (const char* side : {"L", "R"}) {
            engine::Object& pod = engine::NewObject(std::string("popup lamp ") + side, &car);
            pods.push_back(&pod);
            lamps.push_back(&pod.Add<engine::MeshRenderer>());
        }
        state = &engine::NewObject("body", &car).Add<bodyMesh>([&](bodyMesh& made) {
            made.haveMovebleLights = true;
            made.openLightsMat = lit;
            made.defLightsMat = unlit;
            made.idLightsMat = 1;
            for (size_t i = 0; i < 2; ++i) {
                made.movebleLight.emplace_back(pods[i]);
                made.lightsRend.emplace_back(lamps[i]);
            }
            made.bodyMat = paint;
            made.glassFrontMat = windscreen;
            made.glassBodyMat = sideGlass;
        });
    }
    void TearDown() override {
        clouds::SetWet(0);
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Material> lit = std::make_shared<engine::Material>("unlit");
    std::shared_ptr<engine::Material> unlit = std::make_shared<engine::Material>("unlit");
    std::shared_ptr<engine::Material> paint = std::make_shared<engine::Material>("car_paint");
    std::shared_ptr<engine::Material> windscreen = std::make_shared<engine::Material>("glass");
    std::shared_ptr<engine::Material> sideGlass = std::make_shared<engine::Material>("glass");
    std::vector<engine::Object*> pods;
    std::vector<engine::MeshRenderer*> lamps;
    bodyMesh* state = nullptr;
};

TEST_F(BodyMeshTest, PopUpLampsOpenAtTheirSpeedAndLightOnceFullyOpen) {
    Frames(10, 0.02);  // 0.2 s at 175 degrees a second: 35 of the 40 degrees
    EXPECT_NEAR(pods[0]->LocalEulerAngles().x, 35, 0.01f);
    EXPECT_FALSE(state->headLightEnabled[0]);
    Frames(3, 0.02);
    EXPECT_NEAR(pods[1]->LocalEulerAngles().x, 40, 0.01f);
    EXPECT_TRUE(state->headLightEnabled[1]);
    EXPECT_EQ(lamps[1]->materials.at(1), lit);
    state->lightsIsOpen = {false, false};
    Frames(1, 0.02);
    EXPECT_EQ(lamps[0]->materials.at(1), unlit) << "dark before it starts to fold away";
    Frames(20, 0.02);
    EXPECT_NEAR(state->lightsOpenValue[0], 0, 1e-6f);
}

TEST_F(BodyMeshTest, ARepairWashesTheDirtOffButLeavesAFlatTyreFlat) {
    state->carDirt = 1;
    state->addDirtToCar();
    EXPECT_EQ(state->carDirt, 1);
    EXPECT_EQ(paint->GetFloat("_Dirt"), 1);
    state->explodeRubber(2);
    state->explodeRubber(2);
    state->explodeRubber(7);  // no such wheel
    EXPECT_EQ(state->explodedRubber, (std::array<bool, 4>{false, false, true, false}));
    resetButton::OnResetCarDelayEvent.Raise();
    EXPECT_EQ(state->carDirt, 0);
    EXPECT_EQ(paint->GetFloat("_Dirt", 1), 0);
    EXPECT_TRUE(state->explodedRubber[2]);
}

TEST_F(BodyMeshTest, RainReachesPaintAndGlassAndTheDriversViewAndADroneSeeItDifferently) {
    engine::NewObject("weather").Add<clouds>([](clouds& weather) { weather.useSliderValue = false; });
    clouds::SetWet(1);
    clouds::OnChangeWeather.Raise();
    EXPECT_EQ(paint->GetFloat("_Wet"), 1);
    float outside = windscreen->GetFloat("_Wet");
    EXPECT_GT(outside, 0);
    state->OnCameraViewChanged(-1);
    EXPECT_NEAR(windscreen->GetFloat("_Wet"), 2 * outside, 1e-6f);
    EXPECT_NEAR(sideGlass->GetFloat("_Wet"), 0.005f, 1e-6f);
    state->OnDroneSwitched(true);
    EXPECT_NEAR(windscreen->GetFloat("_Wet"), outside, 1e-6f) << "the drone halves it again";
    EXPECT_NEAR(sideGlass->GetFloat("_Wet"), 0.5f, 1e-6f);
}

}  // namespace
