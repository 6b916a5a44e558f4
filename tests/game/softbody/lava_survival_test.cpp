#include <gtest/gtest.h>

#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/damage/meter/survival_chance.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/hazards/lava_damage.h"
#include "game/softbody/collision/collision_manager.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class LavaSurvival : public testing_support::EngineTest {};

}  // namespace

// Car 24 stands on the ground in a pool of lava. The soft body reckons the survival chance anew at every contact tick
// from its parts and wheels, all whole: the lava's loss must stay taken all the same, and the repair gives it back.
TEST_F(LavaSurvival, TheCarsOwnContactTicksDoNotHealWhatTheLavaBurnt) {
    Scenes::Register("lava scene", [](Scene&) {
        Object& ground = NewObject("ground");
        ground.SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({200, 1, 200}); });
        // A wall the car is pushed against keeps its contact volume in touch, so that its contact ticks run.
        Object& wall = NewObject("wall");
        wall.SetPosition({0, 1, 3.5f});
        wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({10, 2, 1}); });
        Object& lava = NewObject("lava");
        lava.Add<BoxCollider>([](BoxCollider& box) {
            box.SetSize({20, 3, 20});
            box.SetTrigger(true);
        });
        lava.Add<LavaDamage>();
        NewObject("level driver").Add<gameplayManager>();
        NewObject("collision manager").Add<CollisionManager>();
        NewObject("survival meter").Add<survivalChance>();
    });
    content::RegisterCarTemplates();
    config::curcar = 24;
    Scenes::Start("lava scene");
    ASSERT_NE(gameplayManager::instance->loadedcar.Get(), nullptr);
    Time::SetScale(1);
    Loop::Frame(1.0 / 60);
    ASSERT_NE(CollisionManager::instance->SurvivalMeter(), nullptr);
    survivalChance& meter = *CollisionManager::instance->SurvivalMeter();
    for (int i = 0; i < 60 * 35 / 10; ++i) {  // 3.5 s against the wall: three ticks of the lava
        gameplayManager::instance->CarBody()->SetVelocity({0, 0, 2});
        Loop::Frame(1.0 / 60);
    }
    EXPECT_LE(meter.curChance, 71);
    EXPECT_GE(meter.curChance, 59);
    CollisionManager::instance->repairAll();
    for (int i = 0; i < 3; ++i) Loop::Frame(1.0 / 60);
    EXPECT_GT(meter.curChance, 95) << "the repair gives the burnt points back";
}
