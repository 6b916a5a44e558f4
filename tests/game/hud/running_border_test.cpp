/*
 * Checks a border controller through its setters, the material values it writes and its opacity
 * over time. The fixture builds an image with or without a material, adds the controller and runs
 * one frame before a test gets hold of it. The fixture keeps the shared material, so a test can
 * tell the controller's own copy from the one the image was given. Setters are checked twice over:
 * on the controller's fields, and on the values that reach the copy. The pulse test drives the
 * frame loop by hand and compares the opacity with a few points on the swing.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/views/running_border_controller.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

class RunningBorder : public testing_support::EngineTest {
protected:
    // Fifty frames make one second, so half a second of the pulse takes 25 frames.
    static constexpr double kFrame = 0.02;
    /// A bordered image; with `material` it carries the border material.
    RunningBorderController& Border(bool material) {
        Object& frame = NewObject("frame");
        frame.Add<RectTransform>();
        Image& image = frame.Add<Image>();
        // The material goes on the image before the controller is added, so the controller has one
        // to copy. Without it the controller stays in its store-only state.
        if (material) {
            shared = std::make_shared<Material>("ui_running_border");
            image.material = shared;
        }
        RunningBorderController& border = frame.Add<RunningBorderController>();
        Loop::Frame(kFrame);
        return border;
    }
    std::shared_ptr<Material> shared;
};

}  // namespace

TEST_F(RunningBorder, SettersKeepTheirRangesAndWithoutAMaterialOnlyStore) {
    RunningBorderController& border = Border(false);
    EXPECT_EQ(border.MaterialInstance(), nullptr);
    struct Case {
        int stripes;
        int kept;
    };
    // The count is held to 1..10: 0 and -3 both become 1, 4 passes unchanged and 11 becomes 10.
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{4, 4}, Case{11, 10}}) {
        border.SetStripeCount(c.stripes);
        EXPECT_EQ(border.stripeCount, c.kept) << c.stripes;
    }
    // Pairs a setter with the field it writes, through member pointers, so one loop covers the
    // four float settings. The values -5 and 50 lie outside each of the ranges listed, so the
    // field must come back as exactly the lower and then the upper limit.
    struct Range {
        void (RunningBorderController::*set)(float);
        float RunningBorderController::*field;
        float low, high;
    };
    for (Range r :
         {Range{&RunningBorderController::SetBorderWidth, &RunningBorderController::borderWidth, 0.01f, 0.5f},
          Range{&RunningBorderController::SetSpeed, &RunningBorderController::speed, 0.1f, 10},
          Range{&RunningBorderController::SetGradientLength, &RunningBorderController::gradientLength, 0.1f, 2},
          Range{&RunningBorderController::SetBorderOpacity, &RunningBorderController::borderOpacity, 0, 1}}) {
        (border.*r.set)(-5);
        EXPECT_FLOAT_EQ(border.*r.field, r.low);
        (border.*r.set)(50);
        EXPECT_FLOAT_EQ(border.*r.field, r.high);
    }
    border.SetUseGradientTexture(true);
    EXPECT_EQ(border.GradientTexture(), nullptr) << "no material, nothing drawn for";
}

TEST_F(RunningBorder, ItDrawsWithACopyOfItsImagesMaterialAndEachSetterWritesItsOwnValue) {
    RunningBorderController& border = Border(true);
    const std::shared_ptr<Material>& own = border.MaterialInstance();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(border.Owner().Get<Image>()->material, own);
    // An empty value list means that no setting was written to the material other images may use.
    EXPECT_TRUE(shared->Values().empty()) << "the shared material is left as it was";
    EXPECT_FLOAT_EQ(own->GetFloat("_BorderWidth"), 0.05f);
    EXPECT_FLOAT_EQ(own->GetFloat("_UseGradient"), 1);
    EXPECT_FLOAT_EQ(own->GetFloat("_UseGradientTexture"), 0);
    EXPECT_EQ(own->GetColor("_GradientEnd"), Vec4(1, 1, 1, 0));
    border.SetStripeCount(3);
    border.SetOppositeDirection(true);
    border.SetBorderColor({0, 1, 0, 1});
    EXPECT_FLOAT_EQ(own->GetFloat("_StripeCount"), 3);
    EXPECT_FLOAT_EQ(own->GetFloat("_OppositeDirection"), 1);
    EXPECT_EQ(own->GetColor("_BorderColor"), Vec4(0, 1, 0, 1));
}

TEST_F(RunningBorder, TheGradientTextureReplacesTheTwoColoursAndIsMadeAnewAtEachRewrite) {
    RunningBorderController& border = Border(true);
    border.SetUseGradientTexture(true);
    const std::shared_ptr<Material>& own = border.MaterialInstance();
    EXPECT_FLOAT_EQ(own->GetFloat("_UseGradientTexture"), 1);
    EXPECT_FLOAT_EQ(own->GetFloat("_UseGradient"), 0);
    std::shared_ptr<Texture> first = border.GradientTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(own->GetTexture("_GradientTexture"), first);
    EXPECT_EQ(first->Width(), 256);
    EXPECT_EQ(first->Height(), 1);
    EXPECT_EQ(first->wrap, Texture::Wrap::Clamp);
    // Pixels are packed with red in the top byte and alpha in the lowest. So 0xff000000 is full
    // red with no alpha, and the 0x0000ffff expected further down is opaque blue.
    EXPECT_EQ(first->GetPixel(0, 0), 0xffffffffu) << "the default gradient starts opaque white";
    EXPECT_EQ(first->GetPixel(255, 0), 0xff000000u) << "and ends transparent red";
    Gradient blue;
    // A single colour key at 0 holds its colour along the whole width, which is why a pixel in the
    // middle can be read as plain blue.
    blue.colourKeys = {{Vec3(0, 0, 1), 0}};
    border.SetGradient(blue);
    // The test still holds the first texture, so the new one cannot land at the same address and
    // the comparison of pointers means something.
    ASSERT_NE(border.GradientTexture(), first) << "made again";
    EXPECT_EQ(border.GradientTexture()->GetPixel(128, 0), 0x0000ffffu);
    border.SetUseGradientTexture(false);
    EXPECT_FLOAT_EQ(own->GetFloat("_UseGradientTexture"), 0);
    EXPECT_FLOAT_EQ(own->GetFloat("_UseGradient"), 1);
}

TEST_F(RunningBorder, APulseSwingsTheOpacityOverItsDurationAndEndsWhenSwitchedOff) {
    RunningBorderController& border = Border(true);
    border.StartPulseAnimation(0.2f, 0.8f, 1);
    struct Step {
        double after;
        float opacity;
    };
    // Each frame sets the opacity from the time the frame starts at, one frame behind the clock.
    double started = Time::Now();
    // One second leads from 0.2 up to 0.8 and the next one back down, so 0.5 s and 1.5 s both give
    // the midpoint 0.5. The small 1e-9 keeps rounding in the summed frame times from adding an
    // extra frame.
    for (Step s : {Step{0.5, 0.5f}, Step{1.0, 0.8f}, Step{1.5, 0.5f}, Step{2.0, 0.2f}}) {
        while (Time::Now() - started < s.after - 1e-9) Loop::Frame(kFrame);
        // A frame of no length updates the opacity at the time just reached without moving the
        // clock on.
        Loop::Frame(0);
        EXPECT_NEAR(border.borderOpacity, s.opacity, 0.02f) << s.after;
    }
    border.SetEnabled(false);
    border.SetEnabled(true);
    EXPECT_EQ(border.Pulses(), 0u);
    border.SetBorderOpacity(0.7f);
    // Ten frames are 0.2 s, long enough for a surviving pulse to overwrite the 0.7 set by hand.
    for (int i = 0; i < 10; ++i) Loop::Frame(kFrame);
    EXPECT_FLOAT_EQ(border.borderOpacity, 0.7f) << "the pulse ended for good";
}
