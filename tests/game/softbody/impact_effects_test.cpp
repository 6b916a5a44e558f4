// An impact's scratches and sparks, like its sound and rattle, wait for the crash effects' gate; its events do not.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "support/car_scene.h"

using engine::Vec3;

namespace {

// Both events are static, so a handler left on them would outlive the test and the locals its
// lambda captures by reference. The tests file their handlers under this fixture's address, which
// lets the teardown drop them by that key, even if a test ended before its own RemoveAll.
class ImpactEffectsTest : public testing_support::CarSceneTest {
protected:
    void TearDown() override {
        CollisionManager::OnColision.RemoveAll(this);
        CollisionManager::OnColisionInfo.RemoveAll(this);
        CarSceneTest::TearDown();
    }

    engine::RigidBody& Body() { return *gameplayManager::instance->CarBody(); }
};

}  // namespace

TEST_F(ImpactEffectsTest, AnImpactScratchesThePaintOnlyWhenTheEffectGateIsOpen) {
    PainterMask& painter = engine::NewObject("scratch mask").Add<PainterMask>();
    Run(0.2);
    CollisionManager& manager = *CollisionManager::instance;
    // The shut case comes first. Its 0.3 s closing is over well before the half second run at the
    // end of the loop, so the open case starts with the gate re-armed.
    const struct {
        const char* gate;
        bool open;
        bool scratches;
    } kCases[] = {{"shut", false, false}, {"open", true, true}};
    for (const auto& c : kCases) {
        painter.clearTexture();
        float reach = painter.rangeRay = 20;  // the first paint narrows it: a mark that a paint happened
        if (!c.open) manager.CloseEffectGateFor(0.3f);
        ASSERT_EQ(manager.EffectGateOpen(), c.open) << c.gate;
        // A blow on the left side, half a metre up.
        Vec3 side = car->TransformPoint({-0.9f, 0.6f, 0});
        // The contact is on the car's left and its normal points out of that side, while the
        // velocity set below goes to the right, as if the blow had knocked the car away.
        manager.RecordContact(side, -car->Right());
        // Zero is accepted as the known velocity before the body gets 10 m/s, so checkInertion()
        // meets the whole 10 m/s as a sudden change. In the other order there would be no jump to
        // find.
        manager.AcceptVelocity(Vec3(0));
        Body().SetVelocity(car->Right() * 10.0f);
        int impacts = 0;
        CollisionManager::OnColision.Add(this, [&](float) { ++impacts; });
        manager.checkInertion();
        CollisionManager::OnColision.RemoveAll(this);
        EXPECT_EQ(impacts, 1) << c.gate << ": the event is raised either way";
        // Nothing but a paint moves the range away from the 20 set above, so an unequal value
        // stands for a scratch without reading the texture.
        EXPECT_EQ(painter.rangeRay != reach, c.scratches) << c.gate;
        EXPECT_EQ(manager.EffectGateOpen(), false) << c.gate << ": shut after the impact either way";
        Body().SetVelocity(Vec3(0));
        manager.AcceptVelocity(Vec3(0));
        Run(0.5);  // the gate re-arms
    }
}

TEST_F(ImpactEffectsTest, AGatedImpactThrowsSparksAtTheContactUnlessTheCarGoesWithoutAndTellsWhereAndHowHard) {
    // The sparks are found by their tag, so the template needs no particles: an empty object with
    // the tag is enough to count and to locate.
    engine::Resources::RegisterTemplate("test/impact sparks", [](engine::Object& root) {
        root.name = "impact sparks";
        root.tag = "impact sparks";
    });
    Run(0.2);
    CollisionManager& manager = *CollisionManager::instance;
    deformationTest& owner = *deformationTest::instance;
    owner.sparkle = "test/impact sparks";
    const struct {
        const char* car;
        bool plain;
        size_t sparks;
    } kCases[] = {{"a car with effects", false, 1}, {"a car without", true, 0}};
    for (const auto& c : kCases) {
        // Sparks of the case before would be counted again, so they go before the run that also
        // re-arms the gate.
        for (engine::Object* old : engine::FindAllWithTag("impact sparks")) engine::Destroy(*old);
        Run(0.5);  // the gate re-arms and the old sparks are gone
        ASSERT_TRUE(manager.EffectGateOpen()) << c.car;
        owner.dontUseAnyParticleEffects = c.plain;
        Vec3 side = car->TransformPoint({-0.9f, 0.6f, 0});
        manager.RecordContact(side, -car->Right());
        manager.AcceptVelocity(Vec3(0));
        Body().SetVelocity(car->Right() * 10.0f);
        int infos = 0;
        // Declared anew for each case, so a value reported in the first case cannot satisfy the
        // second.
        Vec3 at(0), momentum(0), direction(0);
        CollisionManager::OnColisionInfo.Add(this, [&](Vec3 p, Vec3 j, Vec3 d) {
            ++infos;
            at = p, momentum = j, direction = d;
        });
        manager.checkInertion();
        CollisionManager::OnColisionInfo.RemoveAll(this);
        EXPECT_EQ(infos, 1) << c.car;
        EXPECT_LT(glm::distance(at, side), 1e-4f) << c.car;
        // The momentum is the 10 m/s change times the body's mass. That makes it a far larger
        // number than a position, hence the wider tolerance.
        EXPECT_LT(glm::distance(momentum, car->Right() * 10.0f * Body().Mass()), 1e-2f) << c.car;
        EXPECT_LT(glm::distance(direction, car->Right()), 1e-4f) << c.car;
        std::vector<engine::Object*> sparks = engine::FindAllWithTag("impact sparks");
        EXPECT_EQ(sparks.size(), c.sparks) << c.car;
        for (engine::Object* thrown : sparks) EXPECT_LT(glm::distance(thrown->Position(), side), 1e-4f) << c.car;
        Body().SetVelocity(Vec3(0));
        manager.AcceptVelocity(Vec3(0));
    }
    owner.dontUseAnyParticleEffects = false;
}
