// Window glass seen from the cabin, whichever way its triangles wind: the driver looking out through a window built
// for the outside sees clear glass, not the sky mirrored over a grey sheet.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "render_test_scene.h"

using namespace engine;
using testing_support::Green;

namespace {

class GlassPane : public testing_support::RenderTest {};

constexpr int kCentre = testing_support::RenderTest::kSize / 2;

std::shared_ptr<Material> Glass() {
    auto glass = std::make_shared<Material>("glass");
    glass->blend = Material::Blend::Premultiplied;
    glass->depthWrite = false;
    glass->cull = Material::Cull::None;
    glass->SetColor("_Color", {0.05f, 0.07f, 0.09f, 0.45f});
    glass->SetFloat("_Transprnt", 1);
    glass->SetFloat("_Glossiness", 0.97f);
    glass->SetFloat("_Specular", 1);
    glass->SetFloat("_RefIntensity", 1);
    return glass;
}

}  // namespace

TEST_F(GlassPane, FromBehindItsNormalAPaneIsClearerGlassNotAGreySheet) {
    AddCamera();
    AddQuad({0, 0, 8}, 6, Unlit({0, 1, 0, 1}));
    const int bare = Green(DrawAndRead(kCentre, kCentre));
    MeshRenderer& pane = AddQuad({0, 0, 4}, 3, Glass());
    const int seenFromOutside = Green(DrawAndRead(kCentre, kCentre));
    // Through the glass the green wall shows, dimmed by the tint.
    EXPECT_LT(seenFromOutside, bare - 20);
    // Seen from the cabin (its normals turned away from the camera, its triangles still winding towards it) it
    // is still glass, but clearer: no sky mirrored over it, less of the tint.
    std::shared_ptr<Mesh> inward = RenderTest::QuadMesh(3);
    for (Vec3& normal : inward->normals) normal = -normal;
    inward->MarkChanged();
    pane.mesh = inward;
    const int seenFromInside = Green(DrawAndRead(kCentre, kCentre));
    EXPECT_GT(seenFromInside, seenFromOutside + 10);
    EXPECT_LT(seenFromInside, bare);
    // Whichever way its triangles wind: the pane turned round, both winding and normal face away.
    pane.mesh = RenderTest::QuadMesh(3);
    pane.Owner().SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(Green(DrawAndRead(kCentre, kCentre)), seenFromInside, 2);
}
