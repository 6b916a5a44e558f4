// The seats and dashboard bend with the shell: a roof pressed onto them takes their tops down with it, and the people
// in the seats with them, a door pushed in takes its seat aside, and a repair puts them back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/render/mesh.h"
#include "engine/render/mesh_triangles.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/fast_node.h"
#include "game/softbody/skin/trim_boxes.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

class CabinTrimTest : public testing_support::CarSceneTest {
protected:
    // The trim hangs below the interior holder as an object of its own. The result is dereferenced
    // unchecked, so a car without it stops the test here.
    fastNode& Trim() { return *Part("interiorHolder").Find("cabin trim")->Get<fastNode>(); }

    /// Presses the roof (the body's nodes within a hand's width of its highest) down by `depth` metres.
    void PressRoof(float depth) {
        SimulateCloth& body = *Part("body").Get<SimulateCloth>();
        // The highest node is found in a pass of its own, before any node moves. Lowering nodes
        // while still searching would shift the threshold and change which nodes count as roof.
        float roof = -1e9f;
        for (const auto& node : body.controlPoints) roof = std::max(roof, node->Position().y);
        int pressed = 0;
        for (const auto& node : body.controlPoints)
            if (node->Position().y > roof - 0.1f) {
                node->SetPosition(node->Position() - Vec3(0, depth, 0));
                ++pressed;
            }
        // Guards the tests built on this helper: had hardly any nodes been pressed, a cabin that
        // stayed put would say nothing about the trim.
        EXPECT_GE(pressed, 5);
    }
};

}  // namespace

TEST_F(CabinTrimTest, TheSeatsGoDownWithARoofPressedOntoThemAndComeBackAtARepair) {
    constexpr float kPress = 0.4f;  ///< metres the roof's nodes are pressed down
    Run(0.5);
    fastNode& trim = Trim();
    ASSERT_TRUE(trim.mesh);
    const std::vector<Vec3> rest = trim.RestVertices();
    ASSERT_FALSE(rest.empty());
    auto byHeight = [](const Vec3& a, const Vec3& b) { return a.y < b.y; };
    // The top and bottom are kept as indices, not points, because the same vertex is looked up
    // again in the deformed mesh. This relies on the rest vertices and the mesh positions sharing
    // one order.
    size_t top = static_cast<size_t>(std::max_element(rest.begin(), rest.end(), byHeight) - rest.begin());
    size_t bottom = static_cast<size_t>(std::min_element(rest.begin(), rest.end(), byHeight) - rest.begin());

    PressRoof(kPress);
    Run(2.0 / 60);
    // A reference to the live positions, not a copy, so the loop after the repair reads the
    // restored vertices through the same name.
    const std::vector<Vec3>& now = trim.mesh->positions;
    // The top vertex has to follow by more than a third of the press: 0.4 / 3 is about 0.13 m. The
    // roof may first close the gap above the seats, so the full 0.4 m is not asked for.
    EXPECT_LT(now[top].y, rest[top].y - kPress / 3) << "the head rest goes down with the roof over it";
    EXPECT_NEAR(now[bottom].y, rest[bottom].y, 0.05f) << "what stands on the floor stays on it";

    CollisionManager::instance->repairAll();
    Run(2.0 / 60);
    // The largest distance over all vertices is taken, so one vertex left bent is enough to fail
    // the repair.
    float largest = 0;
    for (size_t i = 0; i < rest.size(); ++i) largest = std::max(largest, glm::distance(now[i], rest[i]));
    EXPECT_LT(largest, 1e-4f) << "the repair puts the cabin back with the shell";
}

TEST_F(CabinTrimTest, TheDriverSinksWithTheRoofPressedOntoHimAndSitsUpAtARepair) {
    Run(0.5);
    Object& cabin = Part("interiorHolder");
    Object& head = *cabin.Find("driver/chest/head");
    // The height is measured in the cabin's own frame, so the car rising or settling as a whole
    // does not count as the driver sinking.
    auto height = [&] { return cabin.InverseTransformPoint(head.Position()).y; };
    const float seated = height();
    struct Case {
        float press;                ///< metres the roof is pressed down
        float leastDrop, mostDrop;  ///< of the helmet
    };
    // A 0.05 m press may leave the helmet where it is, but may not take it down more than 0.06 m.
    // A 0.4 m press has to take it down by 0.3 to 0.5 m, so a driver who ignores the roof fails
    // the second case.
    for (Case c : {Case{0.05f, 0, 0.06f}, Case{0.4f, 0.3f, 0.5f}}) {
        PressRoof(c.press);
        Run(3.0 / 60);
        // The roof is measured anew after the frames have run, since the nodes may have moved on
        // from where the press put them. Both it and the head are compared in world space.
        float roof = -1e9f;
        for (const auto& node : Part("body").Get<SimulateCloth>()->controlPoints)
            roof = std::max(roof, node->Position().y);
        float drop = seated - height();
        std::printf("roof pressed %.2f m: helmet down %.3f m\n", c.press, drop);
        EXPECT_GE(drop, c.leastDrop) << c.press;
        EXPECT_LE(drop, c.mostDrop) << c.press;
        EXPECT_LT(head.Position().y, roof) << c.press << ": his head stays under the roof";
        // The repair is inside the loop so that the second press also starts from the undamaged
        // shell and the same seated height.
        CollisionManager::instance->repairAll();
        Run(3.0 / 60);
        EXPECT_NEAR(height(), seated, 1e-3f) << "the repair sits him up again";
    }
}

TEST_F(CabinTrimTest, ADoorPushedIntoTheSeatPushesItAsideInsteadOfPassingThroughIt) {
    constexpr float kPush = 0.45f;  ///< metres the front left door's nodes are pushed into the cabin
    Run(0.5);
    fastNode& trim = Trim();
    Object& door = Part("door_FL");
    fastNode& drawnDoor = *door.Get<fastNode>();
    // This one is a copy, unlike the drawn door's mesh, which is read live: the distances moved
    // further down are measured from it.
    const std::vector<Vec3> rest = trim.mesh->positions;
    TrimBoxes boxes;
    // The boxes are built once from the undeformed trim, then fitted to the current positions each
    // time intrusion() is called. The door is thus tested against the seat where it stands now,
    // not where it stood at rest.
    boxes.Build(trim.RestVertices(), AllTriangles(*trim.mesh));
    auto intrusion = [&] {
        std::vector<TrimBoxes::Shape> shapes = boxes.Shapes(trim.mesh->positions);
        TrimIntrusion found;
        // Each drawn door vertex goes from the door's space to the world and from there into the
        // trim's space, where the shapes lie.
        for (const Vec3& v : drawnDoor.mesh->positions)
            found.Add(shapes, trim.Owner().InverseTransformPoint(door.TransformPoint(v)));
        return found;
    };
    // The count must start at zero, or an overlap already present at rest would be mixed up with
    // what the push causes.
    ASSERT_EQ(intrusion().vertices, 0) << "nothing stands in the seats at rest";

    const Vec3 inward = car->TransformVector({1, 0, 0});  // the left door's side is -x
    for (const auto& node : door.Get<SimulateCloth>()->controlPoints)
        node->SetPosition(node->Position() + inward * kPush);
    // The nodes were moved directly, and intrusion() reads the door's drawn mesh, so a redraw is
    // requested before the frames run.
    drawnDoor.forceRedraw();
    Run(3.0 / 60);
    float moved = 0;
    for (size_t i = 0; i < rest.size(); ++i) moved = std::max(moved, glm::distance(trim.mesh->positions[i], rest[i]));
    // Needed beside the depth check below: a seat that never moved and a door that never reached
    // it would also show no intrusion.
    EXPECT_GT(moved, 0.1f) << "the driver's seat goes in with the door";
    TrimIntrusion through = intrusion();
    // Up to 5 mm of overlap is tolerated, so contact between the two surfaces does not fail the
    // test.
    EXPECT_LT(through.deepest, 0.005f) << through.vertices << " door vertices drawn inside the trim";

    CollisionManager::instance->repairAll();
    Run(2.0 / 60);
    float largest = 0;
    for (size_t i = 0; i < rest.size(); ++i)
        largest = std::max(largest, glm::distance(trim.mesh->positions[i], rest[i]));
    EXPECT_LT(largest, 1e-4f) << "the repair puts the seat back";
}

TEST_F(CabinTrimTest, ASeatCarriedIntoADoorThatHardlyMovedIsPushedBackOutOfItNotThrownAcrossTheCar) {
    constexpr float kCarried = 0.3f;  ///< metres the shell's left side, and the trim on it, is driven out into the door
    constexpr float kLift = 0.03f;    ///< metres the door itself comes up meanwhile
    Run(0.5);
    fastNode& trim = Trim();
    Object& door = Part("door_FL");
    const std::vector<Vec3> rest = trim.mesh->positions;
    const Vec3 outward = car->TransformVector({-1, 0, 0}), up = car->TransformVector({0, 1, 0});
    Object& body = Part("body");
    // The side is chosen in the body's own frame, where x below zero is the left, while the nodes
    // themselves are moved in world space. The door's nodes belong to a separate cloth, so this
    // drives the shell and the trim towards a door that stays behind.
    for (const auto& node : body.Get<SimulateCloth>()->controlPoints)
        if (body.InverseTransformPoint(node->Position()).x < 0)
            node->SetPosition(node->Position() + outward * kCarried);
    for (const auto& node : door.Get<SimulateCloth>()->controlPoints) node->SetPosition(node->Position() + up * kLift);
    door.Get<fastNode>()->forceRedraw();
    Run(3.0 / 60);
    float moved = 0;
    for (size_t i = 0; i < rest.size(); ++i) moved = std::max(moved, glm::distance(trim.mesh->positions[i], rest[i]));
    std::printf("the trim moved %.3f m at most\n", moved);
    // The shell carries the trim by 0.3 m, so with the 0.05 m margin no vertex may end more than
    // 0.35 m from rest. Being pushed out through the far side of the door's contact would exceed
    // that.
    EXPECT_LT(moved, kCarried + 0.05f) << "a seat that came to the door goes back the way it came, no further";
}
