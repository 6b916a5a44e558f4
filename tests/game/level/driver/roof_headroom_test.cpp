#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/animation/two_bone_ik.h"
#include "engine/scene/object.h"
#include "game/softbody/net/simulate_cloth.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

class RoofHeadroomTest : public testing_support::CarSceneTest {
protected:
    /// The lowest of the figure's joints, in metres over the interior's origin (the cabin floor).
    static float Lowest(Object& figure, Object& interior) {
        float lowest = INFINITY;
        std::function<void(Object&)> walk = [&](Object& joint) {
            // The limbs' aiming points (their hints) are not drawn.
            if (joint.name.find("hint") == std::string::npos && joint.name != "look")
                lowest = std::min(lowest, interior.InverseTransformPoint(joint.Position()).y);
            for (Object* child : joint.Children()) walk(*child);
        };
        walk(figure);
        return lowest;
    }
};

}  // namespace

TEST_F(RoofHeadroomTest, ADriverUnderARoofPressedFlatSinksUntilItsHipsRestOnTheFloorThenSquashesUnderIt) {
    Run(0.3);
    Object& interior = Part("interiorHolder");
    Object& driver = *interior.Find("driver");
    Object& head = *driver.Find("chest/head");
    SimulateCloth& shell = *Part("body").Get<SimulateCloth>();
    auto helmet = [&] { return interior.InverseTransformPoint(head.TransformPoint(Vec3(0, 0.22f, 0))).y; };
    const float helmetAtRest = helmet();
    // Every node over the waist pressed down, as the obstacle course's press does; the press holds the roof there.
    shell.separateUpdate = true;
    shell.iterations = 0;
    const float waist = shell.Owner().InverseTransformPoint(interior.TransformPoint(Vec3(0, 0.5f, 0))).y;
    float pressed = 0;
    for (float press : {0.2f, 0.3f}) {
        for (auto& node : shell.controlPoints) {
            const Vec3 at = shell.Owner().InverseTransformPoint(node->Position());
            if (at.y > waist) node->SetPosition(shell.Owner().TransformPoint(at - Vec3(0, press, 0)));
        }
        pressed += press;
        Run(2.0 / 60);
        // Limbs reach for the wheel, the pedals and the floor as a driven car's figure does each frame.
        for (TwoBoneIk* limb : driver.GetAllInChildren<TwoBoneIk>()) limb->Solve();
        SCOPED_TRACE("roof pressed " + std::to_string(pressed) + " m");
        EXPECT_NEAR(helmetAtRest - helmet(), pressed, 0.05f) << "the helmet comes down with the roof";
        EXPECT_GT(Lowest(driver, interior), -0.02f) << "no joint of the figure lies under the cabin floor";
        EXPECT_GT(interior.InverseTransformPoint(driver.Position()).y, 0.07f) << "the hips rest on the floor at most";
    }
}
