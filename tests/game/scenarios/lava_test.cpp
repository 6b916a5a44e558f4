/*
 * Puts bodies into a lava pool and checks the damage, the burnt paint, the dents, the spits and
 * the tinted view from below. Most tests place one trigger pool, give it just the component under
 * test, and let time run with Wait between changes. Damage is dealt once per body, while burning
 * and dents go by collider, so the bodies are built from several boxes. A collider that is
 * switched off or destroyed leaves without an exit event, and several tests check that the pool
 * notices all the same. The meter, the self-ending effect and the overlay are tested without a
 * pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/damage/meter/survival_chance.h"
#include "game/health/health_controller.h"
#include "game/level/reset_button.h"
#include "game/scenarios/hazards/lava_damage.h"
#include "game/scenarios/hazards/lava_damage_visuals.h"
#include "game/scenarios/hazards/lava_underwater_color_change.h"
#include "game/scenarios/hazards/pool_returner.h"
#include "game/world/water/underwater_view.h"
#include "scenario_level_rig.h"
#include "support/small_bot.h"

using namespace engine;

namespace {

constexpr Vec3 kLava{0, 0, 40};  ///< the pool's centre; its surface is at height 0

class LavaTest : public testing_support::ScenarioLevelTest {
protected:
    // The box spans 5 m either way along x and z and 1 m up and down. Tests take a body out by
    // moving it 50 m along z, or a single part out by lifting it 30 m. The caller adds the lava
    // component, so each test runs just the behaviour it checks.
    Object& Pool() {
        Object& pool = NewObject("lava");
        pool.SetPosition(kLava);
        pool.Add<BoxCollider>([](BoxCollider& box) {
            box.SetSize({10, 2, 10});
            box.SetTrigger(true);
        });
        return pool;
    }
    /// A damageable body of `colliders` boxes side by side along x, with a paint that burns.
    struct Body {
        Object* root;
        HealthController* health;
        std::vector<Object*> parts;
        // Points to the renderer's own material, which the renderer keeps. Tests read the burn
        // from it and also set it.
        Material* paint;
    };
    Body MakeBody(Vec3 at, int colliders) {
        testing_support::SmallBot bot = testing_support::MakeSmallBot({{-0.5f, 0, 0}, {0.5f, 0, 0}}, at);
        Body body{bot.root, nullptr, {}, nullptr};
        // Without gravity the body stays where it is put, so it leaves the lava only when a test
        // moves it.
        bot.root->Add<RigidBody>().SetUseGravity(false);
        for (int i = 0; i < colliders; ++i) {
            Object& part = NewObject("part" + std::to_string(i), bot.root);
            // The boxes stand 1.2 m apart and so do not overlap: three of them sit at 0, 1.2 and
            // 2.4 from the root.
            part.SetLocalPosition({float(i) * 1.2f, 0, 0});
            part.Add<BoxCollider>();
            body.parts.push_back(&part);
        }
        MeshRenderer& renderer = *bot.root->GetInChildren<MeshRenderer>();
        auto paint = std::make_shared<Material>("car_paint");
        paint->SetFloat("_BurnAmount", 0);
        // The second material has no burn value, which lets a test check that the lava does not
        // add one.
        auto trim = std::make_shared<Material>("standard");
        renderer.materials = {paint, trim};
        // Taken after the list is assigned, because a material fetched earlier would be one the
        // renderer no longer uses.
        body.paint = &renderer.OwnMaterial(0);
        // Linked to the body's dents as it is made, so that a dent also costs health.
        body.health = &bot.root->Add<HealthController>([&](HealthController& h) { h._softDeformation = bot.dents; });
        return body;
    }
};

}  // namespace

TEST_F(LavaTest, LavaBurnsABodyOnceATickExactlyWhileOneOfItsLiveCollidersIsIn) {
    Object& pool = Pool();
    LavaDamage& lava = pool.Add<LavaDamage>();
    Body bot = MakeBody(kLava, 3);
    Wait(0.5);
    ASSERT_EQ(lava.Burning().size(), 1u) << "three colliders, one body";
    // Makes 1.1 s in the lava, enough for one tick of 10. Burning each collider separately would
    // have cost 30.
    Wait(0.6);
    EXPECT_FLOAT_EQ(bot.health->CurrentHealth(), 90) << "one tick a little after a second, once for the body";

    bot.root->SetActive(false);  // a bot switched off where it stands
    // Long enough for two ticks, so health still at 90 shows that burning stopped and was not
    // merely delayed.
    Wait(2.2);
    EXPECT_TRUE(lava.Burning().empty());
    EXPECT_FLOAT_EQ(bot.health->CurrentHealth(), 90) << "a switched-off bot is not burnt";

    bot.root->SetActive(true);
    Wait(1.1);
    EXPECT_FLOAT_EQ(bot.health->CurrentHealth(), 80) << "back on in the lava, it burns again";

    bot.parts[0]->Get<BoxCollider>()->SetEnabled(false);  // one collider off: the others are still in
    // Time for one more tick: the body still has two colliders in the lava, so it goes from 80 to
    // 70.
    Wait(1.1);
    EXPECT_FLOAT_EQ(bot.health->CurrentHealth(), 70);

    bot.root->SetPosition(kLava + Vec3(0, 0, 50));
    Wait(2.2);
    EXPECT_FLOAT_EQ(bot.health->CurrentHealth(), 70) << "out of the lava";
    EXPECT_TRUE(lava.Burning().empty());
}

TEST_F(LavaTest, ThePlayersCarStopsBurningWhenItIsChangedInTheLava) {
    Object& pool = Pool();
    LavaDamage& lava = pool.Add<LavaDamage>();
    Car().SetPosition(kLava);
    Wait(0.2);
    ASSERT_TRUE(lava.PlayerInLava());
    // Destruction raises no exit, so the lava has to find out by itself that the car is gone.
    Destroy(Car());  // the car changed: its colliders go without leaving
    Wait(0.1);
    EXPECT_FALSE(lava.PlayerInLava());
}

TEST_F(LavaTest, HazardLossesOutliveTheBodysOwnReckoningUntilTheRepair) {
    survivalChance& meter = NewObject("meter").Add<survivalChance>();
    // The meter shows the body's own figure less the hazard losses, never below zero. Two losses
    // of 10 turn 100 into 80 and 50 into 30, while 10 would give -10 and shows 0. Repair clears
    // the losses, so 100 counts in full again.
    meter.SetFromBody(100);
    meter.LoseToHazard(10);
    meter.LoseToHazard(10);
    EXPECT_FLOAT_EQ(meter.curChance, 80);
    meter.SetFromBody(100);  // the soft body reckons again at its next contact tick
    EXPECT_FLOAT_EQ(meter.curChance, 80) << "the lava's damage is not healed by the next contact";
    meter.SetFromBody(50);  // a crash meanwhile costs on top
    EXPECT_FLOAT_EQ(meter.curChance, 30);
    meter.SetFromBody(10);
    EXPECT_FLOAT_EQ(meter.curChance, 0);
    meter.repair();
    meter.SetFromBody(100);
    EXPECT_FLOAT_EQ(meter.curChance, 100);
    EXPECT_FLOAT_EQ(meter.HazardLoss(), 0);
}

TEST_F(LavaTest, VisualsCountABodysCollidersAndForgetItOnceAllHaveLeft) {
    Object& pool = Pool();
    // Dents are switched off so that burning and counting are tested alone.
    LavaDamageVisuals& visuals = pool.Add<LavaDamageVisuals>([](LavaDamageVisuals& v) { v.applyDeformation = false; });
    // Starting 2 m left of the centre puts the three parts at x -2, -0.8 and 0.4, all well inside
    // the pool.
    Body bot = MakeBody(kLava + Vec3(-2, 0, 0), 3);
    Wait(0.1);
    EXPECT_EQ(visuals.ColliderCount(*bot.root), 3);
    bot.parts[2]->SetLocalPosition({0, 30, 0});  // one collider out of the pool
    Wait(0.1);
    EXPECT_EQ(visuals.ColliderCount(*bot.root), 2);
    float burnt = bot.paint->GetFloat("_BurnAmount");
    EXPECT_GT(burnt, 0);
    bot.parts[1]->Get<BoxCollider>()->SetEnabled(false);  // switched off: no exit is raised
    Wait(0.1);
    EXPECT_EQ(visuals.ColliderCount(*bot.root), 1);
    bot.root->SetPosition(kLava + Vec3(0, 0, 50));
    Wait(0.1);
    EXPECT_EQ(visuals.ColliderCount(*bot.root), 0);
    // Read after the body has left, since it went on burning until the move. The half second that
    // follows must add nothing.
    float after = bot.paint->GetFloat("_BurnAmount");
    Wait(0.5);
    EXPECT_EQ(bot.paint->GetFloat("_BurnAmount"), after) << "out of the lava it burns no more";
}

TEST_F(LavaTest, EachStayingColliderBurnsAndDentsItsBodyAndTheBurnStopsAtOne) {
    Object& pool = Pool();
    pool.Add<LavaDamageVisuals>();
    // The two bodies stand 6 m apart along z, so they cannot touch and dent each other.
    Body one = MakeBody(kLava + Vec3(-3, 0, -3), 1);
    Body three = MakeBody(kLava + Vec3(-2, 0, 3), 3);
    std::vector<DamageData> dents;
    three.root->Get<SoftDeformation>()->OnGetDamage.Add(this, [&](const DamageData& d) { dents.push_back(d); });
    Wait(1.0);
    float slow = one.paint->GetFloat("_BurnAmount"), fast = three.paint->GetFloat("_BurnAmount");
    // Each collider adds 0.1 a second: one gives 0.1 after a second and three give 0.3.
    EXPECT_NEAR(slow, 0.1f, 0.01f);
    EXPECT_NEAR(fast, 3 * slow, 0.01f) << "three colliders burn three times as fast";
    // Takes the total to 1.2 s, so that the dent due at one second has come for each collider.
    Wait(0.2);
    ASSERT_GE(dents.size(), 3u) << "each of the three colliders dents once a second";
    EXPECT_EQ(dents[0].DamageForce, Vec3(0, -25, 0));
    EXPECT_EQ(dents[0].Normal, Vec3(0, 1, 0));
    EXPECT_TRUE(dents[0].fromStayCollision);
    EXPECT_FLOAT_EQ(dents[0].damageFactor, 0.5f);
    EXPECT_EQ(dents[0].DamagedObjectRoot.Get(), three.root);
    EXPECT_LT(three.health->CurrentHealth(), 100) << "a dent costs health like any impact";
    MeshRenderer& renderer = *one.root->GetInChildren<MeshRenderer>();
    EXPECT_FALSE(renderer.materials[1]->Has("_BurnAmount")) << "a material without the value is left alone";

    // Starts at the limit while the body is still in the lava. Another 0.2 s would add about 0.02
    // if the value were not held at 1.
    one.paint->SetFloat("_BurnAmount", 1);
    Wait(0.2);
    EXPECT_EQ(one.paint->GetFloat("_BurnAmount"), 1);
    // No frame runs before the next check, so the reset itself must clear the burn, even with the
    // body still in the pool.
    resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
    EXPECT_EQ(one.paint->GetFloat("_BurnAmount"), 0) << "a respawn brings the cars back unburnt";
    // The handler writes to the local dents list, so it must be removed before that list goes.
    three.root->Get<SoftDeformation>()->OnGetDamage.RemoveAll(this);
}

TEST_F(LavaTest, SpitsSpawnOnTheSurfaceApartWithinTheirCapsAndEndThemselves) {
    // Four particles at once and none after, all with the same life of 0.3 s, so a spit ends at a
    // predictable time.
    Resources::RegisterTemplate("effects/test spit", [](Object& root) {
        root.Add<ParticleEmitter>([](ParticleEmitter& e) {
            e.rate = 0;
            e.burst = 4;
            e.lifetime = 0.3f;
            e.lifetimeJitter = 0;
        });
    });
    Object& pool = Pool();
    LavaDamageVisuals& visuals = pool.Add<LavaDamageVisuals>([](LavaDamageVisuals& v) {
        v.applyDeformation = false;
        v.lavaParticlePrefabs = {Resources::FindTemplate("effects/test spit")};
    });
    Body bot = MakeBody(kLava, 1);  // a metre cube through the surface
    // Its underside is at 2.5 m, above the pool's box, which ends at 1 m.
    Body high = MakeBody(kLava + Vec3(3, 3, 0), 1);
    Wait(0.3);
    std::vector<Vec3> spits = visuals.ActiveParticles(*bot.root);
    ASSERT_FALSE(spits.empty());
    EXPECT_LE(int(spits.size()), visuals.maxParticlesPerEntity);
    for (size_t i = 0; i < spits.size(); ++i) {
        EXPECT_LT(std::abs(spits[i].y - kLava.y), visuals.surfaceTolerance) << "at the contact line";
        // Each pair is compared once, since j starts after i.
        for (size_t j = i + 1; j < spits.size(); ++j)
            EXPECT_GE(glm::distance(spits[i], spits[j]), visuals.minParticleDistance);
    }
    EXPECT_TRUE(visuals.ActiveParticles(*high.root).empty()) << "a body above the surface spits nothing";
    // The higher body has no spits, so the count for the whole pool must equal the first body's.
    EXPECT_EQ(visuals.GlobalActiveParticleCount(), int(spits.size()));

    bot.root->SetPosition(kLava + Vec3(0, 0, 50));
    // Longer than the 0.3 s life of the sparks, so even one made just before the body left has
    // ended.
    Wait(1);
    EXPECT_EQ(visuals.GlobalActiveParticleCount(), 0) << "each spit ends itself once its sparks are out";

    // A cap of zero is already reached with no spits about, so the first attempt for the new body
    // must be refused.
    visuals.maxActiveParticles = 0;
    Body late = MakeBody(kLava, 1);
    Wait(0.3);
    EXPECT_TRUE(visuals.ActiveParticles(*late.root).empty()) << "no attempt at the cap, even for a new body";
}

TEST_F(LavaTest, ASpentEffectReportsOnceAndGoes) {
    Object& effect = NewObject("spit");
    ParticleEmitter& sparks = effect.Add<ParticleEmitter>([](ParticleEmitter& e) {
        e.rate = 0;
        e.burst = 3;
        e.lifetime = 0.2f;
        e.lifetimeJitter = 0;
    });
    PoolReturner& returner = effect.Add<PoolReturner>();
    int returned = 0;
    returner.OnReturn = [&] { ++returned; };
    // This handle turns false once the object is destroyed, so it can still be asked afterwards,
    // unlike a plain reference.
    Ref<Object> alive = effect;
    // Half the particles' life: the burst is out, none has died, and nothing may be reported yet.
    Wait(0.1);
    EXPECT_EQ(sparks.Count(), 3);
    EXPECT_EQ(returned, 0);
    // At 0.4 s the sparks are long spent. The effect object is gone by now, so only the counter
    // and the handle are read from here on.
    Wait(0.3);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(alive) << "it takes its object away";
}

TEST_F(LavaTest, UnderTheLavaTheTintTilesAndDriftsWithTheCamera) {
    Object& view = NewObject("UnderwaterView", hud);
    Object& tint = NewObject("Tint", &view);
    tint.Add<RectTransform>();
    Image& image = tint.Add<Image>();
    // Hidden at first, so that the overlay's behaviour with and without a visible tint can be
    // compared.
    tint.SetActive(false);
    view.Add<UnderwaterView>([&](UnderwaterView& v) { v.tint = &tint; });
    // The overlay is given no image, so it has to find the tint through this shared holder, which
    // must be filled before its wait is over.
    GameplayUiHolder::Instance->UnderwaterView = view;
    Object& eye = NewObject("camera");
    eye.Add<Camera>();
    auto lavaPicture = std::make_shared<Texture>(32, 32);
    LavaUnderwaterColorChange& overlay = NewObject("lava overlay").Add<LavaUnderwaterColorChange>([&](auto& o) {
        o.underwaterColor = {1, 0.4f, 0.1f, 0.8f};
        o.underwaterSprite = lavaPicture;
        o.pixelsPerUnitMultiplier = 2;
    });
    Wait(0.5);
    EXPECT_EQ(overlay.TargetImage(), nullptr) << "it waits its second";
    // Takes the total to 1.1 s, just past the second the overlay waits before it looks for its
    // image.
    Wait(0.6);
    ASSERT_EQ(overlay.TargetImage(), &image);
    EXPECT_EQ(image.type, Image::Type::Tiled);
    EXPECT_EQ(image.texture, lavaPicture);
    EXPECT_EQ(image.color, Vec4(1, 0.4f, 0.1f, 0.8f));
    EXPECT_FLOAT_EQ(image.pixelsPerUnitMultiplier, 2);
    ASSERT_NE(image.material, nullptr);
    // A material of its own keeps the texture offset from sliding other images that use the
    // default one.
    EXPECT_NE(image.material, Image::DefaultMaterial());

    Vec2 hidden = overlay.CurrentTotalOffset();
    Wait(0.5);
    EXPECT_EQ(overlay.CurrentTotalOffset(), hidden) << "it drifts only while the tint shows";
    tint.SetActive(true);
    Wait(1);
    Vec2 drifted = overlay.CurrentTotalOffset();
    // While the tint shows, the offset rises by 0.05 a second with the camera still.
    EXPECT_NEAR(drifted.y - hidden.y, 0.05f, 0.002f) << "it drifts up by itself";
    eye.SetPosition(eye.Position() + Vec3(2, 1, 3));
    // One single frame, so that the whole camera move falls into one step and little drift is
    // mixed in.
    Loop::Frame(kFrame);
    Vec2 slid = overlay.CurrentTotalOffset() - drifted;
    // The move was 2 along x and 3 along z, so (2 + 3) x 0.1 gives 0.5. The rise of 1 gives -0.1
    // in y, to which one frame of drift is added.
    EXPECT_NEAR(slid.x, 0.5f, 1e-4f) << "(dx + dz) x 0.1";
    EXPECT_NEAR(slid.y, -0.1f + 0.05f * float(kFrame), 1e-4f) << "the rise of the camera, inverted";
    EXPECT_EQ(image.material->TextureOffset("_MainTex"), overlay.CurrentTotalOffset());
}

TEST_F(LavaTest, WithoutAnUnderwaterViewTheOverlayWarnsOnceAndStops) {
    std::vector<std::string> warnings;
    testing_support::AlsoListen([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    NewObject("lava overlay").Add<LavaUnderwaterColorChange>();
    // Half a second beyond the overlay's wait, so a warning repeated on each frame would show up
    // as more than one line.
    Wait(1.5);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[LavaUnderwaterColorChange]"), std::string::npos);
}
