// An impact's scratches, like its sound and rattle, wait for the crash effects' gate; its event does not.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "support/car_scene.h"

using engine::Vec3;

namespace {

class ImpactEffectsTest : public testing_support::CarSceneTest {
protected:
    void TearDown() override {
        CollisionManager::OnColision.RemoveAll(this);
        CarSceneTest::TearDown();
    }

    engine::RigidBody& Body() { return *gameplayManager::instance->CarBody(); }
};

}  // namespace

TEST_F(ImpactEffectsTest, AnImpactScratchesThePaintOnlyWhenTheEffectGateIsOpen) {
    PainterMask& painter = engine::NewObject("scratch mask").Add<PainterMask>();
    Run(0.2);
    CollisionManager& manager = *CollisionManager::instance;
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
        manager.RecordContact(side, -car->Right());
        manager.AcceptVelocity(Vec3(0));
        Body().SetVelocity(car->Right() * 10.0f);
        int impacts = 0;
        CollisionManager::OnColision.Add(this, [&](float) { ++impacts; });
        manager.checkInertion();
        CollisionManager::OnColision.RemoveAll(this);
        EXPECT_EQ(impacts, 1) << c.gate << ": the event is raised either way";
        EXPECT_EQ(painter.rangeRay != reach, c.scratches) << c.gate;
        EXPECT_EQ(manager.EffectGateOpen(), false) << c.gate << ": shut after the impact either way";
        Body().SetVelocity(Vec3(0));
        manager.AcceptVelocity(Vec3(0));
        Run(0.5);  // the gate re-arms
    }
}
