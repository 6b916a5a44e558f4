// The x-ray view: what of the car glows through it, when, and on which car.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/level/gadgets/tire_deformation.h"
#include "game/level/gadgets/x_ray_view.h"
#include "game/level/replay/replay_rig.h"

using namespace engine;

namespace {

class XRayViewTest : public replay_test::ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        glow_ = std::make_shared<Material>("xray");
        view_ = NewObject("x-ray view").Add<xRayView>([&](xRayView& made) {
            made.material = glow_;
            made.reach = 10;
            made.fadeSpeed = 20;
        });
        Insides(Car());
    }
    /// A tyre, an engine block and a seat in the cabin, and a door that stays outside the view.
    static void Insides(Object& car) {
        auto mesh = std::make_shared<Mesh>();
        for (const char* name : {"rubber", "Engine block", "door_FL"})
            NewObject(name, &car).Add<MeshRenderer>().mesh = mesh;
        Object& cabin = NewObject("interiorHolder", &car);
        NewObject("seat", &cabin).Add<MeshRenderer>().mesh = mesh;
    }
    int CopiesShown() const {
        int shown = 0;
        for (const Ref<MeshRenderer>& copy : view_->Copies()) shown += copy && copy->Enabled() ? 1 : 0;
        return shown;
    }
    std::shared_ptr<Material> glow_;
    Ref<xRayView> view_;
};

}  // namespace

TEST_F(XRayViewTest, ACarIsDressedOnlyOnceTheViewIsWantedAndItsInsidesGlowThenFadeAway) {
    Wait(0.2);
    EXPECT_EQ(Car().Find("Rubber XRAY"), nullptr);
    EXPECT_EQ(view_->Copies().size(), 0u);

    view_->Toggle();
    Wait(0.25);  // fades in at 20 m a second to its 10 m reach
    EXPECT_NEAR(view_->Reach(), 5, 0.4f);
    Wait(0.5);
    EXPECT_FLOAT_EQ(view_->Reach(), 10);
    EXPECT_FLOAT_EQ(glow_->GetFloat("_EndDistance"), 10);
    EXPECT_EQ(CopiesShown(), 3);                    // the tyre, the engine block and the seat, not the door
    ASSERT_NE(Car().Find("Rubber XRAY"), nullptr);  // beside the tyre, as its parent holds it
    EXPECT_NE(Car().Find("rubber")->Get<TireDeformation>(), nullptr);
    EXPECT_EQ(Car().Find("door_FL/door_FL XRAY"), nullptr);

    view_->Toggle();
    Wait(0.25);
    EXPECT_EQ(CopiesShown(), 3);  // still fading out
    Wait(0.5);
    EXPECT_EQ(view_->Reach(), 0);
    EXPECT_EQ(CopiesShown(), 0);
}

TEST_F(XRayViewTest, ACarChangeSwitchesItOffAndShownAgainTheNewCarGlowsThrough) {
    view_->Toggle();
    Wait(0.5);
    ChangeCar();
    EXPECT_FALSE(view_->Shown());
    Insides(Car());
    Wait(1);
    EXPECT_EQ(CopiesShown(), 0);
    view_->Toggle();
    Wait(0.5);
    EXPECT_EQ(CopiesShown(), 3);
    ASSERT_NE(Car().Find("Engine block/Engine block XRAY"), nullptr);
    for (const Ref<MeshRenderer>& copy : view_->Copies()) EXPECT_TRUE(copy->Owner().IsChildOf(Car()));
}

TEST_F(XRayViewTest, TheButtonIsLitWhileTheViewIsOn) {
    Image& button = NewObject("XRay").Add<Image>();
    view_->img = button;
    view_->on = Vec4(0, 1, 1, 1);
    view_->off = Vec4(0.2f, 0.2f, 0.2f, 1);
    view_->Toggle();
    EXPECT_EQ(button.color, view_->on);
    view_->Toggle();
    EXPECT_EQ(button.color, view_->off);
}
