/*
 * Draws tiny scenes and checks the outcome in two ways: by the colour of chosen pixels and by the
 * last frame's statistics. Many tests draw, change one thing such as a mesh, a texture or a mask,
 * and draw again, which catches stale data kept from the first draw. Draw-call checks compare
 * against a baseline taken after an earlier frame, because the first frame does extra work. Pixel
 * positions rest on the rig's 60 degree view, where the screen spans about 5.8 units at z = 5.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lines.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/ui/draw_list.h"
#include "render_test_scene.h"

using namespace engine;
using testing_support::Blue;
using testing_support::Green;
using testing_support::Red;

namespace {

class Drawing : public testing_support::RenderTest {};

constexpr int kCentre = testing_support::RenderTest::kSize / 2;

TEST_F(Drawing, MissingShaderDrawsMagentaWithOneError) {
    testing_support::ExpectErrors(1);
    AddCamera();
    AddQuad({0, 0, 5}, 4, std::make_shared<Material>("no_such_shader"));
    DrawAndRead(kCentre, kCentre);
    // The second draw meets the same missing shader again, and the one error allowed above must
    // not be repeated.
    uint32_t pixel = DrawAndRead(kCentre, kCentre);
    EXPECT_EQ(pixel, 0xff00ffffu);
}

TEST_F(Drawing, MissingTextureShowsACheckerWithOneError) {
    testing_support::ExpectErrors(1);
    std::shared_ptr<Texture> texture = LoadTexture("textures/no_such_picture.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), 0xff00ffffu);
    EXPECT_EQ(texture->GetPixel(8, 0), 0x000000ffu);
    AddCamera();
    auto material = Unlit({1, 1, 1, 1});
    material->SetTexture("_MainTex", texture);
    AddQuad({0, 0, 5}, 6, material);
    engine::Renderer::DrawNow();
    // Across the quad both checker colours show: never the plain white a working picture would give here.
    bool magenta = false, dark = false;
    // The 6 unit quad is wider than the view's 5.8, so no clear colour enters this scan and the
    // dark pixels must come from the checker.
    for (int x = 10; x < 54; ++x) {
        uint32_t p = Read(x, kCentre);
        magenta |= Red(p) > 200 && Green(p) < 40 && Blue(p) > 200;
        dark |= Red(p) < 40 && Green(p) < 40 && Blue(p) < 40;
    }
    EXPECT_TRUE(magenta);
    EXPECT_TRUE(dark);
}

TEST_F(Drawing, FrontFacesShowAndBackFacesAreCulled) {
    AddCamera();
    MeshRenderer& quad = AddQuad({0, 0, 5}, 4, Unlit({0, 1, 0, 1}));
    EXPECT_GT(Green(DrawAndRead(kCentre, kCentre)), 150);
    // Half a turn leaves the quad's back to the camera; with it culled, the black clear colour
    // shows.
    quad.Owner().SetEulerAngles({0, 180, 0});
    EXPECT_LT(Green(DrawAndRead(kCentre, kCentre)), 10);
}

TEST_F(Drawing, PositionOnlyChangesReachTheScreen) {
    AddCamera();
    MeshRenderer& quad = AddQuad({0, 0, 5}, 2, Unlit({1, 1, 1, 1}));
    Mesh& mesh = quad.OwnMesh();
    EXPECT_GT(Red(DrawAndRead(kCentre, kCentre)), 150);
    for (Vec3& p : mesh.positions) p.x += 2.5f;  // slide the quad right, off the centre
    // The draw above has already used the old positions, so the next one must replace them.
    mesh.MarkChanged(true);
    EXPECT_LT(Red(DrawAndRead(kCentre, kCentre)), 10);
    // Slid by 2.5, the quad spans x 1.5 to 3.5, and 20 pixels right of centre looks at about 1.8,
    // inside it.
    EXPECT_GT(Red(Read(kCentre + 20, kCentre)), 150);
}

TEST_F(Drawing, AppliedTexturePixelsAreUploaded) {
    AddCamera();
    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill(0xff0000ffu);
    texture->Apply();
    auto material = Unlit({1, 1, 1, 1});
    material->SetTexture("_MainTex", texture);
    AddQuad({0, 0, 5}, 4, material);
    uint32_t before = DrawAndRead(kCentre, kCentre);
    EXPECT_GT(Red(before), 150);
    EXPECT_LT(Green(before), 10);
    // The texture object and its size stay the same and it has been drawn once, so the new pixels
    // must replace the red ones already in use.
    texture->Fill(0x00ff00ffu);
    texture->Apply();
    uint32_t after = DrawAndRead(kCentre, kCentre);
    EXPECT_LT(Red(after), 10);
    EXPECT_GT(Green(after), 150);
}

TEST_F(Drawing, RepeatsOfOneMeshAndMaterialShareADrawCall) {
    AddCamera();
    auto material = Unlit({1, 1, 1, 1});
    MeshRenderer& first = AddQuad({-2, 0, 8}, 0.5f, material);
    constexpr int kCopies = 40;
    for (int i = 1; i < kCopies; ++i) {
        MeshRenderer& copy = AddQuad({-2 + 0.1f * float(i), 0, 8}, 0.5f, material);
        // AddQuad makes a new mesh each time; the copies can share a draw call only by pointing at
        // the first one's mesh.
        copy.mesh = first.mesh;
    }
    Renderer::DrawNow();  // the first frame also draws the sky's reflection map
    Renderer::DrawNow();
    int shared = Renderer::LastFrame().drawCalls;
    for (MeshRenderer* renderer : MeshRenderer::All()) renderer->OwnMaterial();  // every quad its own copy
    Renderer::DrawNow();
    // The 40 quads go from one call to 40, so 39 more; calls for anything else cancel out in the
    // difference.
    EXPECT_EQ(Renderer::LastFrame().drawCalls - shared, kCopies - 1);
    EXPECT_EQ(Renderer::LastFrame().triangles, 2 * kCopies);
}

TEST_F(Drawing, WhatTheCameraCannotSeeIsNotDrawn) {
    Camera& camera = AddCamera();
    AddQuad({0, 0, -5}, 2, Unlit({1, 1, 1, 1}));  // behind
    AddQuad({30, 0, 5}, 2, Unlit({1, 1, 1, 1}));  // far off to the side
    AddQuad({0, 0, 50}, 2, Unlit({1, 1, 1, 1}));  // ahead, past the far plane
    // Each quad falls outside a different limit: behind the eye, off to the side, where the view
    // at z = 5 reaches 2.9, and past 20 ahead.
    camera.farPlane = 20;
    Renderer::DrawNow();
    EXPECT_EQ(Renderer::LastFrame().culled, 3);
    EXPECT_EQ(Renderer::LastFrame().triangles, 0);
}

TEST_F(Drawing, CullingMaskHidesLayers) {
    Camera& camera = AddCamera();
    MeshRenderer& quad = AddQuad({0, 0, 5}, 4, Unlit({1, 1, 1, 1}));
    quad.Owner().SetLayer(26);
    // Bit n of the mask stands for layer n: this mask leaves out 26 alone, the later one shows it
    // alone.
    camera.cullingMask = ~(1u << 26);
    EXPECT_LT(Red(DrawAndRead(kCentre, kCentre)), 10);
    camera.cullingMask = 1u << 26;
    EXPECT_GT(Red(DrawAndRead(kCentre, kCentre)), 150);
}

TEST_F(Drawing, TransparentSurfacesBlendFarToNear) {
    AddCamera();
    auto near = Unlit({1, 0, 0, 0.6f});
    auto far = Unlit({0, 0, 1, 0.6f});
    for (auto* material : {near.get(), far.get()}) {
        material->blend = Material::Blend::Alpha;
        // With depth writes on, a near pane drawn first would hide the far one, and the check
        // below would pass in the wrong order too.
        material->depthWrite = false;
    }
    AddQuad({0, 0, 4}, 3, near);  // added first: drawn first only if the order were ignored
    AddQuad({0, 0, 6}, 3, far);
    uint32_t pixel = DrawAndRead(kCentre, kCentre);
    // Far to near, red weighs 0.6 and blue 0.6 * 0.4 = 0.24; the other order would swap the two.
    EXPECT_GT(Red(pixel), Blue(pixel) + 40);
}

TEST_F(Drawing, CameraDrawsIntoItsTargetAndReadsBack) {
    Camera& camera = AddCamera();
    camera.target = std::make_shared<RenderTarget>(32, 16);
    camera.clearColour = {0, 0, 1, 1};
    Texture picture(1, 1);
    // Nothing has been drawn into the target yet, so there is no picture to read and the call must
    // report false.
    EXPECT_FALSE(camera.target->ReadBack(picture));
    Renderer::DrawNow();
    ASSERT_TRUE(camera.target->ReadBack(picture));
    // The picture began as 1 x 1 and takes the target's size on reading.
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.Height(), 16);
    EXPECT_EQ(picture.GetPixel(5, 5), 0x0000ffffu);
    std::string file = (std::filesystem::temp_directory_path() / "crumple-target-test.png").string();
    EXPECT_TRUE(camera.target->SavePng(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

TEST_F(Drawing, LinesAndMarkersTakeTwoCallsHoweverMany) {
    AddCamera();
    Renderer::DrawNow();  // the first frame also draws the sky's reflection map
    Renderer::DrawNow();
    int empty = Renderer::LastFrame().drawCalls;
    for (int i = 0; i < 1000; ++i) Lines::Add({-1, float(i) * 0.001f, 5}, {1, float(i) * 0.001f, 5}, {1, 1, 0, 1});
    for (int i = 0; i < 500; ++i) Lines::Marker({float(i) * 0.004f - 1, -1, 5}, 0.05f, {0, 1, 1, 1});
    Renderer::DrawNow();
    // Measured against the frame without lines, 1000 lines and 500 markers add two calls in all,
    // and drawing does not empty the list.
    EXPECT_EQ(Renderer::LastFrame().drawCalls, empty + 2);
    EXPECT_EQ(Lines::Count(), 1500);
}

TEST_F(Drawing, ScreenUiIsDrawnLastWithinItsClip) {
    AddCamera();
    AddQuad({0, 0, 5}, 10, Unlit({0, 0, 1, 1}));
    UiDrawCommand command;
    command.clipped = true;
    command.clip = {0, 0, float(kSize) / 2, float(kSize)};  // the left half only
    ScreenQuad(command);
    Renderer::DrawNow();
    // The list is shared, so the quad is taken out again here; the reads below use the frame
    // already drawn.
    ScreenUi().Clear();
    uint32_t left = Read(kSize / 4, kCentre), right = Read(3 * kSize / 4, kCentre);
    EXPECT_EQ(left, 0xffffffffu);
    EXPECT_GT(Blue(right), 150);
    EXPECT_LT(Red(right), 10);
}

}  // namespace

namespace {

TEST_F(Drawing, BlendShapeWeightsMoveTheDrawnMesh) {
    AddCamera();
    MeshRenderer& quad = AddQuad({0, 0, 5}, 2, Unlit({1, 1, 1, 1}));
    Mesh& mesh = quad.OwnMesh();
    mesh.blendShapes.push_back({"aside", std::vector<Vec3>(4, Vec3(2.5f, 0, 0)), {}});
    EXPECT_GT(Red(DrawAndRead(kCentre, kCentre)), 150);
    // 100 is full weight: the vertices move the whole 2.5, leaving the centre black.
    quad.blendShapeWeights = {100};
    EXPECT_LT(Red(DrawAndRead(kCentre, kCentre)), 10);
    EXPECT_GT(Red(Read(kCentre + 20, kCentre)), 150);
    quad.blendShapeWeights = {0};
    EXPECT_GT(Red(DrawAndRead(kCentre, kCentre)), 150);
    EXPECT_EQ(mesh.positions[0].x, -1);  // the shared shape itself is untouched
}

TEST_F(Drawing, AMeshMadeForTheEyeIsMadeOnceAFrameAndOnlyWhenDrawn) {
    AddCamera();
    MeshRenderer& seen = AddQuad({0, 0, 5}, 2, Unlit({1, 0, 0, 1}));
    MeshRenderer& behind = AddQuad({0, 0, -5}, 2, Unlit({1, 0, 0, 1}));
    Mesh& mesh = seen.OwnMesh();
    int seenMade = 0, behindMade = 0;
    // Made aside just before it is drawn: the picture shows it where it was made, not where it stood.
    seen.beforeDraw = [&] {
        ++seenMade;
        // The slide adds to the one before: run twice in a frame, it would put the quad at x 4 to
        // 6, out of view. One run leaves it at 1.5 to 3.5, partly in view, so the next frame still
        // has reason to draw it.
        for (Vec3& at : mesh.positions) at.x += 2.5f;
        mesh.MarkChanged(true);
    };
    behind.beforeDraw = [&] { ++behindMade; };
    EXPECT_LT(Red(DrawAndRead(kCentre, kCentre)), 10);
    EXPECT_GT(Red(Read(kCentre + 20, kCentre)), 150);
    DrawAndRead(kCentre, kCentre);
    EXPECT_EQ(seenMade, 1) << "drawn twice in one frame, made once";
    EXPECT_EQ(behindMade, 0) << "nobody draws what is behind the camera";
    // Running the loop is what begins a new frame; DrawNow alone does not.
    Loop::Frame(1.0 / 60);
    DrawAndRead(kCentre, kCentre);
    EXPECT_EQ(seenMade, 2) << "and made again in the next frame";
}

}  // namespace
