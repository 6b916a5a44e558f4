/*
 * Draws one fixed scene under a base quality and again with a single setting changed, then
 * compares the statistics of the two frames. Where the saved work can be worked out, the pixel
 * count must match exactly; elsewhere a count need only rise or fall. The scene is not touched
 * between draws, so a difference comes from the setting alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "render_test_scene.h"

using namespace engine;

namespace {

class Quality : public testing_support::RenderTest {
protected:
    /// A lit row of quads standing on a lit floor, out to 60 m, under a sun that casts shadows.
    void BuildScene() {
        Object& sun = NewObject("sun");
        sun.SetEulerAngles({50, 30, 0});
        sun.Add<Light>();
        Camera& camera = AddCamera();
        camera.clear = Camera::Clear::Sky;
        camera.Owner().SetPosition({0, 2, 0});
        auto lit = std::make_shared<Material>("standard");
        MeshRenderer& floor = AddQuad({0, 0, 30}, 60, lit);
        // Quads are made facing -z; a 90 degree pitch turns this one face up, and its 60 m centred
        // on z = 30 span z 0 to 60.
        floor.Owner().SetEulerAngles({90, 0, 0});
        // x cycles through -1, 0, 1 while z goes from 3 to 58 in steps of 5, so the distance
        // limits below cut through the row.
        for (int i = 0; i < 12; ++i) AddQuad({float(i % 3) - 1, 1, 3 + float(i) * 5}, 1, lit);
    }
    FrameStats Draw(const RenderQuality& quality) {
        Renderer::Quality() = quality;
        Renderer::DrawNow();
        Renderer::DrawNow();  // a steady frame: the reflection map is drawn once only
        return Renderer::LastFrame();
    }
};

TEST_F(Quality, EachSettingChangesTheWorkDone) {
    BuildScene();
    const RenderQuality base;
    const FrameStats full = Draw(base);
    const int64_t screen = int64_t(kSize) * kSize;
    struct Case {
        const char* name;
        std::function<void(RenderQuality&)> change;
        std::function<void(const FrameStats&)> check;
    };
    // Screen pixels are counted once per sample, and the shadow map's are added. On a 64 x 64
    // screen of 4096 pixels, going from 4 samples to 1 saves 3 * 4096 = 12288; half scale leaves
    // 1024 pixels and saves 3072 per sample. The factor 3 holds only while the default is 4
    // samples.
    const Case cases[] = {
        {"shadows off", [](RenderQuality& q) { q.shadows = false; },
         [&](const FrameStats& s) {
             EXPECT_EQ(s.pixels, full.pixels - int64_t(base.shadowResolution) * base.shadowResolution);
             EXPECT_LT(s.drawCalls, full.drawCalls);
             EXPECT_EQ(s.shadowCasters, 0);
         }},
        {"smaller shadow map", [](RenderQuality& q) { q.shadowResolution = 1024; },
         [&](const FrameStats& s) {
             EXPECT_EQ(s.pixels, full.pixels - int64_t(base.shadowResolution) * base.shadowResolution + 1024 * 1024);
         }},
        {"shorter shadow distance", [](RenderQuality& q) { q.shadowDistance = 8; },
         [&](const FrameStats& s) { EXPECT_LT(s.shadowCasters, full.shadowCasters); }},
        {"no multisampling", [](RenderQuality& q) { q.multisamples = 1; },
         [&](const FrameStats& s) { EXPECT_EQ(s.pixels, full.pixels - 3 * screen); }},
        {"half render scale", [](RenderQuality& q) { q.renderScale = 0.5f; },
         [&](const FrameStats& s) { EXPECT_EQ(s.pixels, full.pixels - base.multisamples * (screen - screen / 4)); }},
        {"short draw distance", [](RenderQuality& q) { q.drawDistance = 15; },
         [&](const FrameStats& s) {
             EXPECT_GT(s.culled, full.culled);
             EXPECT_LT(s.triangles, full.triangles);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the changes from adding up.
        RenderQuality quality = base;
        c.change(quality);
        c.check(Draw(quality));
    }
}

}  // namespace
