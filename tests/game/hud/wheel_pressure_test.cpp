// The tyres' pressure labels: one beside each wheel of the player's car, reading its tyre, following a wheel torn
// off on its way, and folding away behind the camera.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/damage/owner/deformation_test.h"
#include "game/hud/world/wheel_pressure_ui.h"
#include "game/level/car_state/body_mesh.h"
#include "game/softbody/collision/simulate_single.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/car_scene.h"

using namespace engine;

// The label is the inflated share times the full pressure, to one decimal: 0.33 * 64 = 21.12 reads
// as 21.1. A puncture overrides the share, so the last case gives 0.0 although it is half
// inflated.
TEST(WheelPressureText, TellsTheTyresShareOfItsFullPressureAndABurstTyreReadsNothing) {
    struct Case {
        float inflated, full;
        bool punctured;
        const char* shown;
    };
    for (Case c : {Case{0.5f, 64, false, "32.0 PSI"}, Case{1, 35.5f, false, "35.5 PSI"},
                   Case{0.33f, 64, false, "21.1 PSI"}, Case{0.5f, 64, true, "0.0 PSI"}})
        EXPECT_EQ(wheelPressureUI::PressureText(c.inflated, c.full, c.punctured), c.shown) << c.inflated;
}

// The offset is counted in wheel radii: 0.75 * 0.4 lifts the label by 0.3, from 0.3 to 0.6, and
// 0.5 * 0.4 moves it sideways from 1 to 1.2. Only wheel 1 with both flags set is sent out of
// sight; with the second flag off, or for wheel 3, the usual place is kept.
TEST(WheelPressureAnchor, SitsBesideTheWheelByItsRadiusAndALostFrontWheelOfAWreckHasNone) {
    const Vec3 wheel{1, 0.3f, 2};
    EXPECT_EQ(wheelPressureUI::Anchor(wheel, {0, 0.75f}, 0.4f, 0, false, false), Vec3(1, 0.6f, 2));
    EXPECT_EQ(wheelPressureUI::Anchor(wheel, {0.5f, 0}, 0.4f, 3, false, false), Vec3(1.2f, 0.3f, 2));
    EXPECT_EQ(wheelPressureUI::Anchor(wheel, {0, 0.75f}, 0.4f, 3, true, true), Vec3(1, 0.6f, 2))
        << "a rear wheel keeps its label";
    EXPECT_GT(wheelPressureUI::Anchor(wheel, {0, 0.75f}, 0.4f, 1, true, true).y, 4000) << "out of sight";
    EXPECT_EQ(wheelPressureUI::Anchor(wheel, {0, 0.75f}, 0.4f, 1, true, false), Vec3(1, 0.6f, 2));
}

namespace {

class WheelPressureTest : public testing_support::CarSceneTest {
protected:
    /// The four labels, as the HUD makes them, looked at by a camera behind the car.
    wheelPressureUI& Labels() {
        Object& eye = NewObject("camera");
        // Eight metres back and two up puts the car in front of the camera, so the labels start
        // out facing it.
        eye.SetPosition(car->Position() + Vec3(0, 2, -8));
        Camera& view = eye.Add<Camera>();
        Object& holder = NewObject("tyre pressure");
        std::array<Ref<RectTransform>, wheelPressureUI::kWheels> boxes;
        std::array<Ref<Text>, wheelPressureUI::kWheels> texts;
        for (size_t i = 0; i < wheelPressureUI::kWheels; ++i) {
            Object& panel = NewObject("label", &holder);
            boxes[i] = panel.Add<RectTransform>();
            texts[i] = panel.Add<Text>();
        }
        // The boxes, texts and camera are handed over in the set-up callback, each label sharing
        // its index with the wheel it belongs to.
        return holder.Add<wheelPressureUI>([&](wheelPressureUI& made) {
            made.ui = boxes;
            made.textPressure = texts;
            made.cam = view;
        });
    }
};

}  // namespace

TEST_F(WheelPressureTest, EachLabelReadsItsTyreFollowsItsWheelAndATornOffWheelTakesItAlong) {
    // The car runs for half a second before the labels are made, so they are built on a car that
    // is already standing in the scene.
    Run(0.5);
    wheelPressureUI& labels = Labels();
    EXPECT_FALSE(labels.Owner().ActiveSelf()) << "it waits to be shown";
    labels.Owner().SetActive(true);
    Run(2.0 / 60);
    for (size_t i = 0; i < wheelPressureUI::kWheels; ++i) {
        ASSERT_NE(labels.tireDeforms[i].Get(), nullptr) << i;
        EXPECT_EQ(labels.textPressure[i]->text, "32.0 PSI") << i;
        ASSERT_NE(labels.obj[i].Get(), nullptr) << i;
        // An attached wheel is followed through its entry in defWheels; the end of the test checks
        // the change to rigidWheels.
        EXPECT_EQ(labels.obj[i].Get(), labels.defWheels[i].Get()) << i;
        EXPECT_TRUE(labels.faced[i]) << i;
        EXPECT_EQ(labels.ui[i]->Owner().LocalScale(), Vec3(1)) << i;
    }
    EXPECT_NEAR(labels.wheelSize, car->Get<drive::CarController>()->wheels[0]->Radius(), 1e-6f);

    // Only tyre 2 is burst. Tyre 3 is read as well, to show that a burst does not spill over to
    // its neighbour.
    bodyMesh::instance->explodeRubber(2);
    Run(1.0 / 60);
    EXPECT_EQ(labels.textPressure[2]->text, "0.0 PSI") << "a burst tyre";
    EXPECT_EQ(labels.textPressure[3]->text, "32.0 PSI");

    labels.tireDeforms[0] = nullptr;  // as on a car with hard tyres: the wheel itself tells whether it is let down
    Run(1.0 / 60);
    // An intact wheel must read the same by this second path before it is burst, or the 0.0 below
    // would prove little.
    EXPECT_EQ(labels.textPressure[0]->text, "32.0 PSI");
    bodyMesh::instance->explodeRubber(0);
    Run(1.0 / 60);
    EXPECT_EQ(labels.textPressure[0]->text, "0.0 PSI");

    // Marks wheel 1 as torn off. One frame later its label must have changed from the attached
    // wheel to the free body.
    deformationTest::instance->pooledWheel[1] = true;
    Run(1.0 / 60);
    ASSERT_NE(labels.rigidWheels[1].Get(), nullptr);
    EXPECT_EQ(labels.obj[1].Get(), labels.rigidWheels[1].Get()) << "the label goes with the free wheel";
}

TEST_F(WheelPressureTest, LabelsOfWheelsBehindTheCameraFoldAway) {
    Run(0.5);
    wheelPressureUI& labels = Labels();
    labels.Owner().SetActive(true);
    labels.cam->Owner().SetPosition(car->Position() + Vec3(0, 1, 10));  // ahead of the car, looking on along +z
    Run(2.0 / 60);
    // Folding is done by scale: a label behind the camera has scale 0, one in view has scale 1.
    for (size_t i = 0; i < wheelPressureUI::kWheels; ++i) {
        EXPECT_FALSE(labels.faced[i]) << i;
        EXPECT_EQ(labels.ui[i]->Owner().LocalScale(), Vec3(0)) << i;
    }
}
