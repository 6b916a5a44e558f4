// The start-up step that lowers the 3D view's resolution on devices with little memory.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/device.h"
#include "engine/os/screen.h"
#include "game/shell/boot/screen_resolution.h"
#include "game/shell/save/settings_data.h"

namespace {

using ScreenResolution::Size;

// A size means one to set, nullopt means leave the screen alone. Variant 1 keeps three quarters of
// each side (1080 x 0.75 = 810), 2 keeps half, and 0 gives the full display size, which is still a
// value and not nullopt. The numbers 3 and -1 give nullopt even when memory is short.
TEST(ScreenResolution, LowersTheResolutionOnlyBelowTheMemoryThresholdAndForAKnownVariant) {
    struct Case {
        int variant, requireMb, memoryMb;
        Size display;
        std::optional<Size> wanted;
    };
    const Case cases[] = {
        {1, 5000, 4999, {1080, 2400}, Size{810, 1800}},  // the defaults on a phone of less memory
        {1, 5000, 5000, {1080, 2400}, std::nullopt},     // exactly the threshold keeps it
        {1, 5000, 8000, {1080, 2400}, std::nullopt},    {0, 5000, 2000, {1280, 720}, Size{1280, 720}},
        {2, 5000, 2000, {1281, 721}, Size{640, 360}},  // 640.5 and 360.5 round to the even neighbour
        {2, 5000, 2000, {1283, 723}, Size{642, 362}},  // 641.5 and 361.5 too
        {3, 5000, 2000, {1280, 720}, std::nullopt},     {-1, 5000, 2000, {1280, 720}, std::nullopt},
    };
    for (const Case& c : cases) {
        ScreenResolutionVariantData data;
        data.ResolutionVariant = c.variant;
        data.RequireDeviceMb = c.requireMb;
        EXPECT_EQ(ScreenResolution::Reduced(data, c.memoryMb, c.display), c.wanted)
            << "variant " << c.variant << " at " << c.memoryMb << " MB";
    }
}

TEST(ScreenResolution, TheStepSetsTheRenderingResolutionTheRendererScalesBy) {
    engine::Screen::SetDisplaySize(1080, 2400);
    ScreenResolutionVariantData data;  // variant 1
    // Set from the machine's own memory, so whatever runs the test falls short by one megabyte.
    data.RequireDeviceMb = engine::Device::SystemMemoryMb() + 1;
    ScreenResolution::InitializeScreenResolution(data);
    EXPECT_EQ(engine::Screen::RenderingWidth(), 810);
    EXPECT_EQ(engine::Screen::RenderingHeight(), 1800);
    EXPECT_FLOAT_EQ(engine::Screen::RenderingScale(), 0.75f);

    // Drops the 810 x 1800 set above. The step changes nothing when memory suffices, so the old
    // size would otherwise still be read below.
    engine::Screen::SetRenderingResolution(0, 0);
    data.RequireDeviceMb = engine::Device::SystemMemoryMb();  // enough memory
    ScreenResolution::InitializeScreenResolution(data);
    EXPECT_EQ(engine::Screen::RenderingWidth(), 1080);
    EXPECT_EQ(engine::Screen::RenderingScale(), 1);
    // The display size is static state, so the made-up phone is cleared before other tests run.
    engine::Screen::SetDisplaySize(0, 0);
}

}  // namespace
