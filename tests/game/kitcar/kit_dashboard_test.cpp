/*
 * Builds an indicator panel with two dials and an oil label, sets its readings and checks what it
 * shows after some frames. The fixture hands the settings over as the panel is added, and the
 * dial's segments and labels are read only after a first frame has built them. Readings changed
 * later show once another frame has run, the oil level only after its refresh interval.
 */
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/kitcar/dashboard/kit_indicator_panel.h"
#include "support/engine_test.h"

namespace {

class KitDashboardTest : public testing_support::EngineTest {
protected:
    engine::Image& Base(const char* name) {
        engine::Object& base = engine::NewObject(name);
        base.Add<engine::RectTransform>();
        return base.Add<engine::Image>();
    }
    // Zero labels may be passed on purpose, to see how the panel corrects it. `oilText` has to be
    // set before the panel is added, since the panel's setup copies it.
    KitIndicatorPanel& Panel(int speedLabels = 5) {
        engine::Image &speed = Base("speed"), &rpm = Base("rpm");
        engine::Object& holder = engine::NewObject("panel");
        holder.Add<engine::RectTransform>();
        engine::Object& oil = engine::NewObject("oil", &holder);
        oil.Add<engine::RectTransform>();
        oilText = &oil.Add<engine::Text>();
        return holder.Add<KitIndicatorPanel>([&](KitIndicatorPanel& p) {
            p.positionReferanceForSpeedTexts = &speed;
            p.positionReferanceForRpmTexts = &rpm;
            p.maxSpeed = 240;
            p.radialDistance = 270;
            p.speedSubSegCount = 6;
            p.speedSubTextCount = speedLabels;
            p.rpmSubSegCount = 4;
            p.rpmSubTextCount = 4;
            p.maxRpm = 8000;
            p.OilTxt = oilText;
        });
    }
    // Null until Panel() has run, then the oil label of the panel made last.
    engine::Text* oilText = nullptr;
};

TEST_F(KitDashboardTest, TheSpeedDialFillsItsSegmentsToTheNeedle) {
    KitIndicatorPanel& panel = Panel();
    Frames(1, 0.02);
    panel.speed = 120;
    Frames(1, 0.02);
    // A fill is the part of a full circle up to the segment's end, not the segment's own size: six
    // segments over 270 degrees end 45 degrees apart, 0.125 of a circle each. At 120 of 240 the
    // needle stands at 135 degrees, so the fourth and later ones stop at 0.375.
    const float fills[] = {0.125f, 0.25f, 0.375f, 0.375f, 0.375f, 0.375f};
    ASSERT_EQ(panel.panel.speedSectionsImg.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(panel.panel.speedSectionsImg[i]->fillAmount, fills[i]) << i;
    EXPECT_EQ(KitIndicatorPanel::NeedleAngle(120, 240, 270), 135);
}

TEST_F(KitDashboardTest, SpeedLabelsRunClockwiseFromTheBottom) {
    KitIndicatorPanel& panel = Panel();
    Frames(1, 0.02);
    const char* texts[] = {"0", "48", "96", "144", "192", "240"};
    // Five steps make six labels, 48 units and 270 / 5 = 54 degrees apart. Angles count from the
    // right with y upwards, so -90 is the bottom and falling values run clockwise.
    const float angles[] = {-90, -144, -198, -252, -306, -360};
    ASSERT_EQ(panel.panel.speedSubs.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const engine::Text& label = *panel.panel.speedSubs[i].Get();
        EXPECT_EQ(label.text, texts[i]);
        const engine::Vec2 at = label.Owner().Get<engine::RectTransform>()->anchoredPosition;
        const float a = angles[i] * 0.017453292f;
        EXPECT_NEAR(at.x, std::cos(a) * panel.distanceFromCenter, 1e-3f) << i;
        EXPECT_NEAR(at.y, std::sin(a) * panel.distanceFromCenter, 1e-3f) << i;
    }
}

TEST_F(KitDashboardTest, LowOilReadsInTheWarningColour) {
    KitIndicatorPanel& panel = Panel();
    Frames(1, 0.02);
    // The two levels lie on either side of the limit: 9 warns, 10 is still normal.
    for (auto [level, colour] : {std::pair{9, panel.warningColor}, std::pair{10, panel.normalColor}}) {
        panel.oilLevel = level;
        Frames(10, 0.05);  // past the refresh interval
        EXPECT_EQ(oilText->color, colour) << level;
    }
}

TEST_F(KitDashboardTest, ZeroCountsAndMaximaReadAsOneWithAWarning) {
    KitIndicatorPanel& panel = Panel(0);
    panel.maxSpeed = 0;
    Frames(2, 0.02);
    // The panel writes the corrected value back into its own fields, so a reader of them sees 1
    // and not the 0 that was set.
    EXPECT_EQ(panel.speedSubTextCount, 1);
    EXPECT_EQ(panel.maxSpeed, 1);
    EXPECT_FALSE(testing_support::WarningLines().empty());
}

}  // namespace
