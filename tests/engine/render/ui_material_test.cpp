/*
 * Draws small scenes, reads single pixels back and holds their colour channels against loose
 * bounds. The border test lays a screen-filling UI quad over a blue quad of the scene, so red
 * means border and blue means the scene shows through. Its one border material is retuned between
 * draws, and a quad has to be submitted before DrawNow to be in the picture. The paint test uses
 * no UI and compares two draws of the same scene quad.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"
#include "render_test_scene.h"

using namespace engine;
using testing_support::Blue;
using testing_support::Green;
using testing_support::Red;

namespace {

class UiMaterials : public testing_support::RenderTest {
protected:
    /// One screen-filling UI quad drawn with `material`.
    static void FullScreenQuad(std::shared_ptr<const Material> material) {
        UiDrawCommand command;
        command.material = std::move(material);
        command.rectSize = {float(kSize), float(kSize)};
        ScreenQuad(command);
    }
};

constexpr int kCentre = testing_support::RenderTest::kSize / 2;

TEST_F(UiMaterials, TheRunningBorderLightsTheEdgeOfItsRectangleAndLeavesTheMiddleClear) {
    AddCamera();
    AddQuad({0, 0, 5}, 10, Unlit({0, 0, 1, 1}));
    auto border = std::make_shared<Material>("ui_running_border");
    border->SetColor("_BorderColor", {1, 0, 0, 1});
    border->SetFloat("_BorderWidth", 0.2f);
    border->SetFloat("_GradientLength", 1);  // one stripe round the whole lap: every edge pixel is lit
    border->SetFloat("_UseGradient", 0);
    border->SetFloat("_SmoothTransitions", 0);
    FullScreenQuad(border);
    Renderer::DrawNow();
    ScreenUi().Clear();
    // The points lie 3 pixels in from three sides, halfway along them. Pixels run from 0 to kSize
    // - 1, so kSize - 4 is the mirror image of 3.
    for (auto [x, y] : {std::pair{3, kCentre}, std::pair{kCentre, 3}, std::pair{kSize - 4, kCentre}}) {
        uint32_t edge = Read(x, y);
        EXPECT_GT(Red(edge), 200) << x << " " << y;
        EXPECT_LT(Blue(edge), 30) << x << " " << y;
    }
    uint32_t middle = Read(kCentre, kCentre);
    EXPECT_LT(Red(middle), 10);
    EXPECT_GT(Blue(middle), 150);

    // A short stripe lights a part of the lap only; with no opacity nothing shows.
    border->SetFloat("_GradientLength", 0.1f);
    FullScreenQuad(border);
    Renderer::DrawNow();
    int lit = 0;
    // Each comparison adds 0 or 1, so lit counts the red pixels of column 2: 0 would mean no
    // stripe there, kSize a stripe down the whole side.
    for (int y = 0; y < kSize; ++y) lit += Red(Read(2, y)) > 200;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, kSize);
    border->SetFloat("_GradientLength", 1);
    border->SetFloat("_BorderOpacity", 0);
    FullScreenQuad(border);
    Renderer::DrawNow();
    ScreenUi().Clear();
    EXPECT_LT(Red(Read(3, kCentre)), 10);
}

TEST_F(UiMaterials, BurntPaintGoesDarkAndMatt) {
    AddCamera();
    auto paint = [](float burn) {
        auto made = std::make_shared<Material>("car_paint");
        made->SetColor("_Color", {0.8f, 0.1f, 0.08f, 1});
        made->SetFloat("_BurnAmount", burn);
        // Without culling the quad shows whichever way it faces the camera.
        made->cull = Material::Cull::None;
        return made;
    };
    MeshRenderer& quad = AddQuad({0, 0, 5}, 10, paint(0));
    uint32_t fresh = DrawAndRead(kCentre, kCentre);
    // Only the material changes, so a darker pixel can come from nothing but the burn amount.
    quad.materials = {paint(1)};
    uint32_t burnt = DrawAndRead(kCentre, kCentre);
    EXPECT_GT(Red(fresh), 40);
    EXPECT_LT(Red(burnt) + Green(burnt) + Blue(burnt), (Red(fresh) + Green(fresh) + Blue(fresh)) / 2)
        << std::hex << fresh << " " << burnt;
}

}  // namespace
