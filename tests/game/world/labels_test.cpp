// The speed gate and the rally start lights, on their own.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/labels/speed_marker.h"
#include "game/world/labels/start_lights_rally.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

class LabelsTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(LabelsTest, AGateCountsOneCrossingASecondAndBreaksOnlyWhenTheCarIsFastEnough) {
    Object& gate = NewObject("speed gate");
    MeshRenderer& panel = NewObject("panel", &gate).Add<MeshRenderer>();
    speedMarker& marker = gate.Add<speedMarker>([&](speedMarker& m) {
        m.speed = 80;
        m._view = panel;
    });
    std::vector<float> counted;
    // The event is static and so shared by all gates. This listener captures a local vector, so it
    // has to be removed before the test returns.
    speedMarker::OnCrossed.Add(&gate, [&](speedMarker&, float kmh) { counted.push_back(kmh); });
    Frames(1, kFrame);  // arms itself on its first frame
    marker.Cross(60);
    marker.Cross(95);  // the same pass, another collider of the car: not counted
    // Only the first crossing of a pass decides. At 60 km/h it is below the gate's 80, so the gate
    // stays whole although 95 followed at once.
    EXPECT_EQ(counted, std::vector<float>{60});
    EXPECT_FALSE(marker.Broken());
    EXPECT_TRUE(panel.Enabled());
    Frames(45, kFrame);  // 0.9 s
    // Still within the second, so this crossing is ignored as well.
    marker.Cross(95);
    EXPECT_EQ(counted.size(), 1U);
    // Another 0.2 s brings it to 1.1 s since the counted crossing. The crossing ignored at 0.9 s
    // did not start the second anew, or the next one would be ignored too.
    Frames(10, kFrame);
    marker.Cross(95);
    EXPECT_EQ(counted, (std::vector<float>{60, 95}));
    EXPECT_TRUE(marker.Broken());
    EXPECT_FALSE(panel.Enabled());
    marker.Restore();
    EXPECT_TRUE(panel.Enabled());
    speedMarker::OnCrossed.RemoveAll(&gate);
}

TEST_F(LabelsTest, AStartCountdownLightsThreeThenOneASecondAndEndsDarkAfterFourCues) {
    Object& gantry = NewObject("start lights");
    std::vector<Object*> lamps;
    for (int i = 0; i < startLightsRally::kLights; ++i) {
        lamps.push_back(&NewObject("lamp", &gantry));
        // All lamps start dark, so the three lit after startCounter() were lit by it.
        lamps.back()->SetActive(false);
    }
    startLightsRally& lights = gantry.Add<startLightsRally>([&](startLightsRally& s) {
        for (Object* lamp : lamps) s.lights.emplace_back(lamp);
    });
    auto lit = [&] {
        int count = 0;
        for (Object* lamp : lamps) count += lamp->ActiveSelf() ? 1 : 0;
        return count;
    };
    lights.startCounter();
    // The first three light within the call, before any frame has run.
    EXPECT_EQ(lit(), 3);
    // Looked at halfway through each second, well away from the moments lights change.
    std::vector<int> litEachSecond;
    // Half a second first, then 50 frames (1 s) between looks, gives samples at 0.5, 1.5, 2.5, 3.5
    // and 4.5 s.
    Frames(25, kFrame);
    for (int second = 0; second < 5; ++second) {
        litEachSecond.push_back(lit());
        Frames(50, kFrame);
    }
    EXPECT_EQ(litEachSecond, (std::vector<int>{3, 4, 5, 6, 0}));
    // Four cues in this order for the four seconds with lamps lit, and none when they go dark.
    EXPECT_EQ(lights.cuesPlayed, (std::vector<int>{39, 40, 41, 42}));
    EXPECT_FALSE(lights.startedCounter);
}
