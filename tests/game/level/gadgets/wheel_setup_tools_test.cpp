// The car preparation tools: wheel heights for a holder of cars, a suspension part placed between an axle's wheels.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/copy_pos_between.h"
#include "game/level/gadgets/wheel_setup_tools.h"
#include "game/world/movers/followers.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Runs the car preparation tools on a bare car made of named holders and wheel objects. One tool
// sets the height of the wheel mounts for each car under a holder; the other centres a suspension
// part on an axle and links its copiers to the drawn wheels. Both find wheels by the holders'
// names and by child order, so the fixture's names and order are part of what is tested. The tools
// are called directly, and frames are run where destroyed objects have to disappear.
class WheelSetupToolsTest : public testing_support::EngineTest {
protected:
    /// A car with four wheel mounts and four drawn wheels, its track 1.6 m and its wheelbase 2.6 m.
    static Object& Car(Object* parent, const char* name) {
        Object& car = NewObject(name, parent);
        Object& colliders = NewObject("Wheel Colliders", &car);
        Object& models = NewObject("Wheel Models", &car);
        // Order matters: front left, front right, rear left, rear right. Tests take 0 and 1 for
        // the front axle and 2 and 3 for the rear.
        const Vec3 places[] = {{-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
        for (Vec3 at : places) {
            // Mounts and models share positions but are separate objects, so a test can tell which
            // of the two a tool picked. The mounts carry no wheel component until a test adds one.
            NewObject("wheel", &colliders).SetLocalPosition(at);
            NewObject("model", &models).SetLocalPosition(at);
        }
        return car;
    }
};

}  // namespace

TEST_F(WheelSetupToolsTest, EachCarsWheelsTakeItsHeightAndACarWithoutOneIsLeftAlone) {
    Object& holder = NewObject("cars");
    Object& first = Car(&holder, "first");
    Object& second = Car(&holder, "second");
    // One height for each car, in the order of the holder's children. The second is 0, which means
    // no height is given, not a height of zero.
    wheelsHeightChange& tool = holder.Add<wheelsHeightChange>([](wheelsHeightChange& t) { t.height = {0.3f, 0}; });
    tool.change();
    for (Object* wheel : first.Find("Wheel Colliders")->Children()) EXPECT_FLOAT_EQ(wheel->LocalPosition().y, 0.3f);
    // Just the height is replaced; the mount keeps its sideways place.
    EXPECT_FLOAT_EQ(first.Find("Wheel Colliders")->Child(0).LocalPosition().x, -0.8f);
    for (Object* wheel : second.Find("Wheel Colliders")->Children()) EXPECT_FLOAT_EQ(wheel->LocalPosition().y, 0.35f);
}

TEST_F(WheelSetupToolsTest, ASuspensionPartSitsBetweenItsAxlesWheelsMovedByItsModelsOffsets) {
    struct Case {
        int type;
        bool front;
        // Offsets scale with the part and are taken from the axle's middle. For type 0 at the
        // front, y is 0.35 - 0.31858 * 0.5 = 0.19071 and z is 1.3 - 1.336307 * 0.5, about 0.632.
        // On the rear axle the z offset is added instead, towards the car's middle.
        Vec3 expected;  ///< world, the car at the origin facing +z, the part scaled 0.5
    } cases[] = {
        {3, true, {0, 0.35f, 1.3f}},  // no model: the wheels' middle
        {0, true, {0, 0.35f - 0.31858f * 0.5f, 1.3f - 1.336307f * 0.5f}},
        {1, false, {0, 0.35f - 0.4699f * 0.5f, -1.3f + 1.451206f * 0.5f}},
        {2, false, {0, 0.35f - 0.3131495f * 0.5f, -1.3f + 1.27775f * 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Object& car = Car(nullptr, "car");
        car.Add<drive::CarController>();
        Object& part = NewObject("suspension", &car);
        // A scale other than 1 is needed here: at full size a tool that ignored the scale would
        // pass too.
        part.SetLocalScale(Vec3(0.5f));
        copyPos& left = NewObject("left", &part).Add<copyPos>();
        copyPos& right = NewObject("right", &part).Add<copyPos>();
        suspensionAutoPos& tool = part.Add<suspensionAutoPos>([&](suspensionAutoPos& t) {
            t.type = c.type;
            t.front = c.front;
            t.flHolder = left;
            t.frHolder = right;
        });
        tool.place();
        EXPECT_NEAR(part.Position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(part.Position().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(part.Position().z, c.expected.z, 1e-4f);
        Object& models = *car.Find("Wheel Models");
        // The copiers follow the drawn wheels, not the mounts, and the index picks the axle: child
        // 0 for the front left, 2 for the rear left.
        EXPECT_EQ(left.target.Get(), &models.Child(c.front ? 0 : 2));
        EXPECT_EQ(right.target.Get(), &models.Child(c.front ? 1 : 3));
        Destroy(car);
        // The frame lets the destroyed car go before the next case builds another of the same
        // name.
        Frames(1, 1.0 / 60);
    }
}

TEST_F(WheelSetupToolsTest, APartWithABeamGetsOneCopierThatHoldsTheBeamBetweenItsAxlesWheels) {
    for (bool front : {true, false}) {
        SCOPED_TRACE(front);
        Object& car = Car(nullptr, "car");
        car.Add<engine::RigidBody>();
        car.Add<drive::CarController>();
        Object& colliders = *car.Find("Wheel Colliders");
        // The copier also refers to the wheel components, so this test has to put one on each
        // mount.
        for (Object* wheel : colliders.Children()) wheel->Add<drive::CarWheel>();
        Object& holder = NewObject("suspension holder", &car);
        Object& part = NewObject("suspension", &holder);
        Object& beam = NewObject("beam", &part);
        suspensionAutoPos& tool = part.Add<suspensionAutoPos>([&](suspensionAutoPos& t) {
            t.front = front;
            t.beam = beam;
        });
        tool.place();
        // Placed twice on purpose: a tool that merely added a copier would leave two on the car.
        tool.place();
        // The copier from the first call is counted as gone once a frame has run, so the count is
        // taken after it.
        Frames(1, 1.0 / 60);
        std::vector<copyPosBetween*> copiers = car.GetAll<copyPosBetween>();
        ASSERT_EQ(copiers.size(), 1u) << "placing again replaces the copier";
        const copyPosBetween& copier = *copiers.front();
        // The tool must refer to the surviving copier, not to the one it replaced.
        EXPECT_EQ(tool.cpb.Get(), &copier);
        EXPECT_EQ(copier.beam.Get(), &beam);
        // The right wheel follows the left one in child order, so the rear axle is 2 and 3 in both
        // holders.
        int left = front ? 0 : 2;
        Object& models = *car.Find("Wheel Models");
        EXPECT_EQ(copier.p1.Get(), &models.Child(left));
        EXPECT_EQ(copier.p2.Get(), &models.Child(left + 1));
        ASSERT_EQ(copier.wheels.size(), 2u);
        EXPECT_EQ(copier.wheels[0].Get(), colliders.Child(left).Get<drive::CarWheel>());
        EXPECT_EQ(copier.wheels[1].Get(), colliders.Child(left + 1).Get<drive::CarWheel>());
        EXPECT_TRUE(copier.replaceWheelCamber);
        Destroy(car);
        Frames(1, 1.0 / 60);
    }
}

TEST_F(WheelSetupToolsTest, APartWithoutABeamGetsNoCopier) {
    Object& car = Car(nullptr, "car");
    car.Add<drive::CarController>();
    Object& part = NewObject("suspension", &NewObject("suspension holder", &car));
    suspensionAutoPos& tool = part.Add<suspensionAutoPos>();
    tool.place();
    EXPECT_TRUE(car.GetAll<copyPosBetween>().empty());
    // With no beam set the tool still places the part, but its reference to a copier stays empty.
    EXPECT_FALSE(tool.cpb);
}
