// The live car state on a small stand-in car: pop-up lamps open and light, a repair washes the dirt off, a spiked
// tyre goes flat once and stays flat through the repair, and the rain reaches paint and glass.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/garage/paint/texture_saver.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/config.h"
#include "game/level/effects/neon_rainbow.h"
#include "game/level/reset_button.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/car_customization_data.h"
#include "game/shell/save/player_progress_service.h"
#include "game/world/weather/clouds.h"
#include "support/engine_test.h"

namespace {

// A car with two pop-up lamps and one body. The materials are shared between the fixture and the
// body, so a test reads what the body wrote straight from the paint or the glass.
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
        // Pods and lamps go in by the same index, so entry 0 is the left side and entry 1 the
        // right in both lists, and in the per-lamp states the tests read.
        state = &engine::NewObject("body", &car).Add<bodyMesh>([&](bodyMesh& made) {
            made.haveMovebleLights = true;
            made.openLightsMat = lit;
            made.defLightsMat = unlit;
            // The place in a lamp's material list that switches between lit and unlit. The lamp
            // test reads the same place with materials.at(1).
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
        // The wetness is set on the class and not on an object of the scene, so it is put back to
        // dry here, or a rain test could wet the cars of the tests after it.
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
    // Three more frames would add 10.5 degrees and reach 45.5, so this also shows that the lamp
    // stops at 40. Only at that stop does it count as lit and take the lit material.
    Frames(3, 0.02);
    EXPECT_NEAR(pods[1]->LocalEulerAngles().x, 40, 0.01f);
    EXPECT_TRUE(state->headLightEnabled[1]);
    EXPECT_EQ(lamps[1]->materials.at(1), lit);
    state->lightsIsOpen = {false, false};
    Frames(1, 0.02);
    EXPECT_EQ(lamps[0]->materials.at(1), unlit) << "dark before it starts to fold away";
    // Twenty frames are 0.4 s, which at the opening speed covers 70 degrees, more than the 40
    // there are to fold back. The value must therefore rest at 0 and not run below it.
    Frames(20, 0.02);
    EXPECT_NEAR(state->lightsOpenValue[0], 0, 1e-6f);
}

TEST_F(BodyMeshTest, ACarWhereNobodyDrivesShowsNoBrakeLights) {
    engine::Object& flare = engine::NewObject("bleft");
    engine::MeshRenderer& glow = flare.Add<engine::MeshRenderer>();
    glow.materials = {lit};
    engine::Object& parked = engine::NewObject("parked body");
    // The callback leaves garageMode alone, so the value checked next is the body's own and not
    // one the test gave it.
    bodyMesh& shown = parked.Add<bodyMesh>([&](bodyMesh& made) { made.backlights = {&glow}; });
    EXPECT_TRUE(shown.garageMode) << "the scene has no level driver";
    // Nothing in the test switches the flare off, so the body has to do it within this one frame.
    // It switches the whole object, not just the renderer.
    Frames(1, 0.02);
    EXPECT_FALSE(flare.ActiveSelf());
}

TEST_F(BodyMeshTest, ARepairWashesTheDirtOffButLeavesAFlatTyreFlat) {
    // The dirt starts at its full value, so one more helping must leave it at 1 and still pass
    // that value on to the paint.
    state->carDirt = 1;
    state->addDirtToCar();
    EXPECT_EQ(state->carDirt, 1);
    EXPECT_EQ(paint->GetFloat("_Dirt"), 1);
    state->explodeRubber(2);
    // The flags cover wheels 0 to 3. Bursting wheel 2 a second time must leave its flag set rather
    // than flip it back, and an index beyond the four must change none of them.
    state->explodeRubber(2);
    state->explodeRubber(7);  // no such wheel
    EXPECT_EQ(state->explodedRubber, (std::array<bool, 4>{false, false, true, false}));
    // The wash is tied here to the delayed reset event, which is separate from the OnResetCar that
    // the glass tests raise.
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
    CameraChangeViewController::OnChangeCameraView.Raise(CameraState::DriverCamera);
    // At full wetness the windscreen shows 1 / 1.428 from outside, about 0.70, and the seat
    // doubles that to about 1.40. The side glass goes the other way, from 0.5 to a hundredth of
    // it, 0.005.
    EXPECT_NEAR(windscreen->GetFloat("_Wet"), 2 * outside, 1e-6f);
    EXPECT_NEAR(sideGlass->GetFloat("_Wet"), 0.005f, 1e-6f);
    levelCameras::OnEnableDron.Raise(true);
    EXPECT_NEAR(windscreen->GetFloat("_Wet"), outside, 1e-6f) << "the drone halves it again";
    EXPECT_NEAR(sideGlass->GetFloat("_Wet"), 0.5f, 1e-6f);
    // No view event follows the drone's return, so the body has to remember the driver's view
    // while the drone is up and apply its factors again by itself.
    levelCameras::OnEnableDron.Raise(false);
    EXPECT_NEAR(windscreen->GetFloat("_Wet"), 2 * outside, 1e-6f);
}

TEST_F(BodyMeshTest, ACarMadeWhileItRainsIsWetFromItsFirstFrame) {
    // The weather has settled before the car comes, as at a car change: no weather event follows the new car.
    engine::NewObject("weather").Add<clouds>([](clouds& weather) { weather.useSliderValue = false; });
    clouds::SetWet(1);
    Frames(2, 0.02);
    // The new car gets materials of its own. The fixture's belong to the first body, which may
    // have wetted them already, so reading those would prove nothing about the newcomer.
    auto newPaint = std::make_shared<engine::Material>("car_paint");
    auto newWindscreen = std::make_shared<engine::Material>("glass");
    auto newSideGlass = std::make_shared<engine::Material>("glass");
    engine::NewObject("next car").Add<bodyMesh>([&](bodyMesh& made) {
        made.bodyMat = newPaint;
        made.glassFrontMat = newWindscreen;
        made.glassBodyMat = newSideGlass;
    });
    Frames(1, 0.02);
    // The fallback of 0 is what a paint without any wetness would read as, so a car that missed
    // the weather fails here instead of passing by default.
    EXPECT_EQ(newPaint->GetFloat("_Wet", 0), 1);
    // These are the plain outside values: there is no view controller in this scene and no view
    // event is raised, so neither the doubling nor the hundredth of the driver's seat applies.
    EXPECT_NEAR(newWindscreen->GetFloat("_Wet", 0), 1 / 1.428f, 1e-5f);
    EXPECT_NEAR(newSideGlass->GetFloat("_Wet", 0), 0.5f, 1e-5f);
}

TEST_F(BodyMeshTest, TheGlassStaysAsTheViewAndTheDroneSeeItWhateverUpdatesTheWetness) {
    // In the driver's seat the windscreen shows twice the rain and the side glass a hundredth of it; from a drone
    // both show it as from outside. Every later update of the wetness keeps to what the player is looking through.
    engine::NewObject("weather").Add<clouds>([](clouds& weather) { weather.useSliderValue = false; });
    CameraChangeViewController& views = engine::NewObject("views").Add<CameraChangeViewController>();
    // A reset asks the controller for the view and does not rely on the last event, so the
    // controller has to say the same as the view events raised below. Otherwise the reset case
    // would test another view.
    views.cameraState = CameraState::DriverCamera;
    clouds::SetWet(1);
    const float outsideWindscreen = 1 / 1.428f, outsideSideGlass = 0.5f;
    struct Case {
        const char* update;
        bool drone;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"a new weather", false, [] { clouds::OnChangeWeather.Raise(); }},
        {"a new weather", true, [] { clouds::OnChangeWeather.Raise(); }},
        {"the car's wetness", false, [] { clouds::OnChangeCarWet.Raise(); }},
        {"the car's wetness", true, [] { clouds::OnChangeCarWet.Raise(); }},
        {"a view change", true,
         [] { CameraChangeViewController::OnChangeCameraView.Raise(CameraState::DriverCamera); }},
        {"a reset", true, [] { resetButton::OnResetCar.Raise(); }},
    };
    for (const Case& c : cases) {
        // The view comes first and the drone second, so every case starts from a known pair
        // whatever the case before it left behind.
        CameraChangeViewController::OnChangeCameraView.Raise(CameraState::DriverCamera);
        levelCameras::OnEnableDron.Raise(c.drone);
        // No expected wetness is negative, so -1 marks the glass as not yet written. Without it
        // the values left by the two events above would pass, even if the update under test did
        // nothing.
        windscreen->SetFloat("_Wet", -1);
        sideGlass->SetFloat("_Wet", -1);
        c.raise();
        // In the seat the windscreen must read about 1.40 and the side glass 0.005; with the drone
        // up they read about 0.70 and 0.5.
        EXPECT_NEAR(windscreen->GetFloat("_Wet"), (c.drone ? 1 : 2) * outsideWindscreen, 1e-5f)
            << c.update << (c.drone ? " with the drone up" : " in the seat");
        EXPECT_NEAR(sideGlass->GetFloat("_Wet"), (c.drone ? 1 : 0.01f) * outsideSideGlass, 1e-5f)
            << c.update << (c.drone ? " with the drone up" : " in the seat");
    }
    // The last case leaves the drone up, so it is called back before the test ends.
    levelCameras::OnEnableDron.Raise(false);
}

TEST_F(BodyMeshTest, AResetTakesTheViewTheCameraControllerIsInNowAndNoneWithoutOne) {
    // In the driver's seat the glass shows no highlight; elsewhere, dry, a full one.
    CameraChangeViewController& views = engine::NewObject("views").Add<CameraChangeViewController>();
    views.cameraState = CameraState::DriverCamera;
    resetButton::OnResetCar.Raise();
    // The body keeps the view as a number of its own: -1 after a reset in the driver's seat, -2
    // after one that finds no controller.
    EXPECT_EQ(state->cameraState, -1);
    // The fallback of -1 tells a highlight that was written as 0 from one that was never written
    // at all.
    EXPECT_EQ(windscreen->GetFloat("_SpecularUniq", -1), 0);
    engine::Destroy(views.Owner());
    // The frame lets the controller's removal run its course, so that the second reset finds none.
    Frames(1, 0.02);
    resetButton::OnResetCar.Raise();
    EXPECT_EQ(state->cameraState, -2);
    EXPECT_EQ(windscreen->GetFloat("_SpecularUniq", -1), 1);
}

}  // namespace

namespace {

/// The live car state over its own data folder, where the paint shop keeps its pictures.
class BodyMeshSetUpTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The body gets no neon glow here. The test of the glow hooks one up itself, and the
        // others show that a record with neon can be applied to a car without one.
        state = &engine::NewObject("body").Add<bodyMesh>([&](bodyMesh& made) {
            made.bodyMat = paint;
            made.glassFrontMat = windscreen;
            made.glassBodyMat = sideGlass;
            made.rimsMat = rims;
        });
        // The known colours go on after the body is made. A material that still shows one of them
        // later was left alone by the customisation.
        for (auto& glass : {windscreen, sideGlass}) glass->SetColor("_Color", kTint);
        rims->SetColor("_Color", kRim);
        paint->SetColor("_Color", kPaint);
        paint->SetFloat("_Metal", 0.4f);
    }
    // Copies x, y, z and w in that order into the colour type of the save record, so the alpha
    // stays last.
    static Colour Saved(engine::Vec4 c) { return {c.x, c.y, c.z, c.w}; }

    static constexpr engine::Vec4 kTint{0.06f, 0.08f, 0.1f, 0.35f}, kRim{0.7f, 0.7f, 0.7f, 1}, kPaint{0.8f, 0.1f, 0, 1};
    std::shared_ptr<engine::Material> paint = std::make_shared<engine::Material>("car_paint");
    std::shared_ptr<engine::Material> windscreen = std::make_shared<engine::Material>("glass");
    std::shared_ptr<engine::Material> sideGlass = std::make_shared<engine::Material>("glass");
    std::shared_ptr<engine::Material> rims = std::make_shared<engine::Material>("standard");
    bodyMesh* state = nullptr;
};

}  // namespace

TEST_F(BodyMeshSetUpTest, AFreshSlotLeavesTheCarAsBuiltAndAStoredOneDressesIt) {
    CarCustomizationData fresh;
    // With the record's plate emptied, the body has to supply ZAVAV itself and cannot just copy it
    // from the record.
    fresh.plate.clear();
    state->SetUpCustomisation(fresh);
    EXPECT_EQ(state->licensePlateText, "ZAVAV");
    EXPECT_EQ(rims->GetColor("_Color"), kRim);
    EXPECT_EQ(windscreen->GetColor("_Color"), kTint);
    EXPECT_FALSE(state->hasAnyNeon || state->useShineOnDrift);

    CarCustomizationData dressed;
    dressed.plate = "CR 24";
    dressed.rimcolor.SetValue(Saved({0.1f, 0.2f, 0.9f, 1}));
    dressed.glass.SetValue(Saved({0.3f, 0.1f, 0.1f, 0.6f}));
    dressed.neon.SetValue(Saved({0, 0, 0, 1}));
    dressed.shineOnDrift.SetValue(0);
    state->SetUpCustomisation(dressed);
    EXPECT_EQ(state->licensePlateText, "CR 24");
    EXPECT_EQ(rims->GetColor("_Color"), engine::Vec4(0.1f, 0.2f, 0.9f, 1));
    for (auto& glass : {windscreen, sideGlass})
        EXPECT_EQ(glass->GetColor("_Color"), engine::Vec4(0.3f, 0.1f, 0.1f, 0.6f));
    EXPECT_TRUE(state->hasAnyNeon && state->useShineOnDrift) << "any stored value switches them on";
    // Without a painted picture for the slot its paint colours wait: the body keeps the colour it was built with.
    dressed.colorPaint0.SetValue(Saved({0, 0.5f, 0, 1}));
    state->SetUpCustomisation(dressed);
    EXPECT_EQ(paint->GetColor("_Color"), kPaint);

    CarCustomizationData blackGlass;
    // Only red, green and blue are zero here; the alpha is 0.8. The tint is judged by its colour,
    // so a strong alpha does not make black count as chosen.
    blackGlass.glass.SetValue(Saved({0, 0, 0, 0.8f}));
    // The windscreen still wears the tint of the record before, so it goes back to the built one
    // first. The check below then shows that the black glass wrote nothing.
    windscreen->SetColor("_Color", kTint);
    state->SetUpCustomisation(blackGlass);
    EXPECT_EQ(windscreen->GetColor("_Color"), kTint) << "a black tint is no tint";
}

TEST_F(BodyMeshSetUpTest, TheSlotsNeonLightsTheGlowUnderTheCarInItsColourOrSweepingThroughColours) {
    auto glowMaterial = std::make_shared<engine::Material>("unlit");
    engine::Object& neon = engine::NewObject("Neon");
    neon.Add<engine::MeshRenderer>().materials = {glowMaterial};
    neonRainbow& glow = neon.Add<neonRainbow>([](neonRainbow& made) { made.brightness = 2; });
    // The glow starts switched off, so wherever it is found on below, the body switched it on.
    neon.SetActive(false);
    state->neonGlow = &glow;

    state->SetUpCustomisation(CarCustomizationData{});
    EXPECT_FALSE(neon.ActiveSelf()) << "no neon stored, none shown";

    CarCustomizationData steady;
    steady.neon.SetValue(Saved({0.2f, 0.9f, 0.4f, 1}));
    state->SetUpCustomisation(steady);
    EXPECT_TRUE(neon.ActiveSelf());
    EXPECT_FALSE(glow.useRainbow);
    // The stored colour times the brightness of 2: 0.2, 0.9 and 0.4 become 0.4, 1.8 and 0.8. The
    // result may pass 1, and the alpha is not scaled.
    EXPECT_EQ(glowMaterial->GetColor("_Color"), engine::Vec4(0.4f, 1.8f, 0.8f, 1));

    // A stored rainbow value of any kind is the rainbow, 0 as much as 1.
    for (int stored : {1, 0}) {
        CarCustomizationData rainbow;
        // The record stores no neon colour, so the rainbow value alone must be enough to show the
        // glow.
        rainbow.neonRainbow.SetValue(stored);
        state->SetUpCustomisation(rainbow);
        EXPECT_TRUE(glow.useRainbow) << "stored " << stored;
        EXPECT_TRUE(neon.ActiveSelf()) << "stored " << stored;
        // Read after the customisation and before the frame, so that only the sweep during that
        // half second can account for a difference.
        engine::Vec4 before = glowMaterial->GetColor("_Color");
        engine::Loop::Frame(0.5);
        EXPECT_NE(glowMaterial->GetColor("_Color"), before) << "the sweep moves the colour on";
    }

    CarCustomizationData black;
    black.neon.SetValue(Saved({0, 0, 0, 1}));
    // Outside garage mode the two answers part: hasAnyNeon follows whether a neon is stored, while
    // the glow itself also needs a colour that gives light. The same record is applied again in
    // garage mode, so only the mode differs.
    state->garageMode = false;
    state->SetUpCustomisation(black);
    EXPECT_TRUE(state->hasAnyNeon);
    EXPECT_FALSE(neon.ActiveSelf()) << "an opaque black neon is no light on the road";
    state->garageMode = true;
    state->SetUpCustomisation(black);
    EXPECT_TRUE(neon.ActiveSelf()) << "the showroom shows the choice";
}

TEST_F(BodyMeshSetUpTest, ASlotWithAPaintFileTakesItsPaintFinishAndRimColourAndKeepsTheDecalWhenThePictureIsBad) {
    // The body finds the slot's paint file by the current car and slot, so these must match the 24
    // and 1 of the key the file is written under.
    config::curcar = 24;
    config::curslot = 1;
    // The file only has to exist for the slot's paint colours to count. Its content cannot be
    // decoded, so there is no new picture and the decal set below must survive.
    ASSERT_TRUE(TextureSaver::WritePaintFile(TextureSaver::DecalKey(24, 1), "not a picture"));
    auto decal = std::make_shared<engine::Texture>(1, 1);
    paint->SetTexture("_Decal", decal);
    CarCustomizationData record;
    record.colorPaint0.SetValue(Saved({0, 0.5f, 0, 1}));
    record.gloss.SetValue(0.2f);
    record.colorRim.SetValue(Saved({0, 0, 0, 0}));  // never chosen
    // The expected error is announced before the call that causes it.
    testing_support::ExpectErrors(1);               // the store names the picture it could not decode
    state->SetUpCustomisation(record);
    // The same green was held back in the test of the stored slot, where no file was written; here
    // the file lets it through.
    EXPECT_EQ(paint->GetColor("_Color"), engine::Vec4(0, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.2f);
    EXPECT_FLOAT_EQ(paint->GetFloat("_Metal"), 0.4f) << "a finish the slot does not store stays";
    EXPECT_EQ(paint->GetTexture("_Decal"), decal);
    EXPECT_EQ(rims->GetColor("_Color"), kRim);
}

TEST_F(BodyMeshSetUpTest, TheCarWearsItsSlotsRecordWhichTheSaveKeepsOnePerCarAndSlot) {
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    GameContext& context = shell.Add<GameContext>();
    // The context reaches the saved records through this service, so it is hooked up and
    // initialised before the first slot is asked for.
    context.PlayerProgressService = shell.Add<PlayerProgressService>();
    context.PlayerProgressService->Initialize(1);
    CarCustomizationData& slot = context.GetCarCustomizationData(24, 2);
    EXPECT_EQ(slot.carSlot, 2);
    EXPECT_FALSE(slot.rimsN.HasValue() || slot.glass.HasValue()) << "a new slot stores nothing";
    slot.plate = "SLOT 2";
    // Comparing addresses shows that asking again gives the very same record and not a copy, so
    // the plate written through the reference is the one the car will read.
    EXPECT_EQ(&context.GetCarCustomizationData(24, 2), &slot);
    // Another slot of the same car and the same slot of another car both keep the default plate,
    // so a record belongs to the pair and not to either number alone.
    EXPECT_EQ(context.GetCarCustomizationData(24, 0).plate, "ZAVAV");
    EXPECT_EQ(context.GetCarCustomizationData(7, 2).plate, "ZAVAV");
    // The spawned body is given no record. It picks one by these two values by the end of its
    // first frame, so they are set before it is made.
    config::curcar = 24;
    config::curslot = 2;
    bodyMesh& spawned = engine::NewObject("spawned body").Add<bodyMesh>();
    engine::Loop::Frame(0.02);
    EXPECT_EQ(spawned.licensePlateText, "SLOT 2");
}

TEST_F(BodyMeshSetUpTest, TheScratchPatternRunsAQuarterTurnedOnCarsTwentyOneAndTwentySevenAndAlongTheBodyOnEveryOther) {
    const struct {
        int car;
        float turn;
        engine::Vec4 scale;
    } cases[] = {{24, 0, {6, 2, 0, 0}}, {21, 1, {5, 15, 0, 0}}, {27, 1, {5, 15, 0, 0}}, {0, 0, {6, 2, 0, 0}}};
    for (const auto& c : cases) {
        // This paint hides the fixture's member of the same name. Each car gets a new material, so
        // no scratch value carries over from the case before.
        auto paint = std::make_shared<engine::Material>("car_paint");
        bodyMesh& body = engine::NewObject("body").Add<bodyMesh>([&](bodyMesh& made) {
            made.bodyMat = paint;
            made.curCar = c.car;
        });
        body.setMats();
        // A turn of 1 stands for the quarter turn and 0 for none. The fallback of -1 matches
        // neither, so a turn that was never written fails even for the unturned cars.
        EXPECT_EQ(paint->GetFloat("_ScratchesTurn", -1), c.turn) << "car " << c.car;
        EXPECT_EQ(paint->GetVector("_ScratchesScale"), c.scale) << "car " << c.car;
    }
}
