// Decals projected into a mesh's texture layout: where they land, what a flip and a turn do, and which of preview,
// stamp and clear reach the picture that is saved.

#include "packages/painter/paintable_texture.h"

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

using engine::Texture;
using engine::Vec2;
using engine::Vec3;
using painter::Decal;
using painter::PaintableTexture;

namespace {

constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kGrey = 0x808080ff;
constexpr int kSide = 64;

/// A square panel two metres wide in the plane z = `z`, facing along `facing` z, laid over the texture's columns
/// `u0`..`u1` (all rows).
void AddPanel(engine::Mesh& mesh, float z, float facing, float u0, float u1) {
    auto first = static_cast<uint32_t>(mesh.positions.size());
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        mesh.positions.push_back({corner.x, corner.y, z});
        mesh.normals.push_back({0, 0, facing});
        mesh.uvs.push_back({u0 + (u1 - u0) * (corner.x + 1) / 2, (corner.y + 1) / 2});
    }
    if (mesh.subMeshes.empty()) mesh.subMeshes.emplace_back();
    mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

/// One panel facing the viewer (-z), over the whole texture.
std::shared_ptr<engine::Mesh> FrontPanel() {
    auto mesh = std::make_shared<engine::Mesh>();
    AddPanel(*mesh, 0, -1, 0, 1);
    return mesh;
}

/// A picture whose left half is red and right half blue.
std::shared_ptr<Texture> LeftRedRightBlue() {
    auto picture = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, x < 4 ? kRed : kBlue);
    return picture;
}

Decal RedBlueDecal(float radius = 0.5f) {
    Decal decal;
    decal.picture = LeftRedRightBlue();
    decal.position = {0, 0, 0};
    decal.normal = {0, 0, -1};
    decal.radius = radius;
    return decal;
}

std::shared_ptr<Texture> Grey() {
    auto picture = std::make_shared<Texture>(kSide, kSide);
    picture->Fill(kGrey);
    return picture;
}

/// The pixel at a place of the texture given in 0..1.
uint32_t At(const Texture& texture, float u, float v) {
    return texture.GetPixel(static_cast<int>(u * static_cast<float>(texture.Width())),
                            static_cast<int>(v * static_cast<float>(texture.Height())));
}

}  // namespace

TEST(PaintableTexture, LaysTheDecalOverItsSquareOnly) {
    PaintableTexture paint(kSide, kSide);
    paint.SetStartingPicture(Grey());
    paint.Clear();
    paint.SetSurface(FrontPanel());
    paint.Stamp(RedBlueDecal());
    // The decal's square spans x and y -0.5..0.5, the layout's middle half; seen from in front, red on the left.
    EXPECT_EQ(At(paint.Painted(), 0.4f, 0.5f), kRed);
    EXPECT_EQ(At(paint.Painted(), 0.6f, 0.5f), kBlue);
    EXPECT_EQ(At(paint.Painted(), 0.1f, 0.5f), kGrey);
    EXPECT_EQ(At(paint.Painted(), 0.5f, 0.9f), kGrey);
    EXPECT_EQ(At(*paint.Shown(), 0.4f, 0.5f), kRed);
}

TEST(PaintableTexture, FlipsScalesAndTurnsMirrorThePicture) {
    struct Case {
        const char* what;
        bool flipX;
        Vec3 scale;
        float angle;
        Vec2 redAt, blueAt;
    };
    const Case cases[] = {
        {"as it is", false, {1, 1, 1}, 0, {0.4f, 0.5f}, {0.6f, 0.5f}},
        {"flipped across", true, {1, 1, 1}, 0, {0.6f, 0.5f}, {0.4f, 0.5f}},
        {"negative width", false, {-1, 1, 1}, 0, {0.6f, 0.5f}, {0.4f, 0.5f}},
        {"flipped and negative", true, {-1, 1, 1}, 0, {0.4f, 0.5f}, {0.6f, 0.5f}},
        // A quarter turn anticlockwise as seen from in front puts the picture's left side at the bottom.
        {"quarter turn", false, {1, 1, 1}, 90, {0.5f, 0.4f}, {0.5f, 0.6f}},
        {"twice as wide", false, {2, 1, 1}, 0, {0.2f, 0.5f}, {0.8f, 0.5f}},
    };
    for (const Case& c : cases) {
        PaintableTexture paint(kSide, kSide);
        paint.SetSurface(FrontPanel());
        Decal decal = RedBlueDecal();
        decal.flipX = c.flipX;
        decal.scale = c.scale;
        decal.angle = c.angle;
        paint.Stamp(decal);
        EXPECT_EQ(At(paint.Painted(), c.redAt.x, c.redAt.y), kRed) << c.what;
        EXPECT_EQ(At(paint.Painted(), c.blueAt.x, c.blueAt.y), kBlue) << c.what;
    }
}

TEST(PaintableTexture, PaintsEveryPanelUnderTheDecalButNotTheFarSide) {
    auto mesh = std::make_shared<engine::Mesh>();
    AddPanel(*mesh, 0, -1, 0, 0.25f);         // the side it faces, on the layout's first quarter
    AddPanel(*mesh, 0.05f, -1, 0.5f, 0.75f);  // a second panel just behind, on the third quarter
    AddPanel(*mesh, 0.1f, 1, 0.75f, 1);       // the far side, facing away
    PaintableTexture paint(kSide, kSide);
    paint.SetSurface(mesh);
    Decal decal = RedBlueDecal();
    paint.Stamp(decal);
    EXPECT_EQ(At(paint.Painted(), 0.1f, 0.5f), kRed);
    EXPECT_EQ(At(paint.Painted(), 0.6f, 0.5f), kRed);
    EXPECT_EQ(At(paint.Painted(), 0.85f, 0.5f), 0u) << "a face turned away is not painted";
}

TEST(PaintableTexture, APreviewIsShownButNotPainted) {
    PaintableTexture paint(kSide, kSide);
    paint.SetStartingPicture(Grey());
    paint.Clear();
    paint.SetSurface(FrontPanel());
    Decal left = RedBlueDecal(0.2f);
    left.position = {-0.5f, 0, 0};
    paint.Preview(left);
    EXPECT_EQ(At(*paint.Shown(), 0.2f, 0.5f), kRed);
    EXPECT_EQ(At(paint.Painted(), 0.2f, 0.5f), kGrey);

    // The next preview takes the last one's place.
    Decal right = left;
    right.position = {0.5f, 0, 0};
    paint.Preview(right);
    EXPECT_EQ(At(*paint.Shown(), 0.2f, 0.5f), kGrey);
    EXPECT_EQ(At(*paint.Shown(), 0.7f, 0.5f), kRed);

    paint.ClearPreview();
    EXPECT_EQ(At(*paint.Shown(), 0.7f, 0.5f), kGrey);

    // A stamp stays, with the preview gone from beside it.
    paint.Preview(right);
    paint.Stamp(left);
    EXPECT_EQ(At(paint.Painted(), 0.2f, 0.5f), kRed);
    EXPECT_EQ(At(*paint.Shown(), 0.2f, 0.5f), kRed);
    EXPECT_EQ(At(*paint.Shown(), 0.7f, 0.5f), kGrey);
}

TEST(PaintableTexture, ClearGoesBackToTheStartingPicture) {
    PaintableTexture paint(kSide, kSide);
    auto small = std::make_shared<Texture>(4, 4);  // another size than the paint's: it is scaled
    small->Fill(kBlue);
    paint.SetStartingPicture(small);
    paint.Clear();
    EXPECT_EQ(At(paint.Painted(), 0.9f, 0.1f), kBlue);
    paint.SetSurface(FrontPanel());
    paint.Stamp(RedBlueDecal());
    paint.Preview(RedBlueDecal(0.9f));
    paint.Clear();
    EXPECT_EQ(At(paint.Painted(), 0.4f, 0.5f), kBlue);
    EXPECT_EQ(At(*paint.Shown(), 0.4f, 0.5f), kBlue);
    EXPECT_EQ(At(*paint.Shown(), 0.1f, 0.5f), kBlue);

    paint.SetStartingPicture(nullptr);
    paint.Clear();
    EXPECT_EQ(At(paint.Painted(), 0.4f, 0.5f), 0u);
}

TEST(PaintableTexture, AHalfSeenDecalBlendsOverThePaint) {
    PaintableTexture paint(kSide, kSide);
    paint.SetStartingPicture(Grey());
    paint.Clear();
    paint.SetSurface(FrontPanel());
    Decal decal = RedBlueDecal();
    decal.colour = {1, 1, 1, 0.5f};
    paint.Stamp(decal);
    uint32_t pixel = At(paint.Painted(), 0.4f, 0.5f);
    EXPECT_NEAR(static_cast<int>(pixel >> 24), (255 + 128) / 2, 2);  // red halfway from grey to full
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), 64, 2);      // green halfway down
    EXPECT_EQ(pixel & 0xff, 0xffu);
}

TEST(PaintableTexture, NothingToPaintWithPaintsNothing) {
    PaintableTexture paint(kSide, kSide);
    paint.SetStartingPicture(Grey());
    paint.Clear();
    Decal decal = RedBlueDecal();
    paint.Stamp(decal);  // no surface yet
    paint.SetSurface(FrontPanel());
    decal.picture = nullptr;
    paint.Stamp(decal);
    decal.picture = LeftRedRightBlue();
    decal.radius = 0;  // a decal sized to nothing covers at most a point
    paint.Stamp(decal);
    int changed = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) changed += paint.Painted().GetPixel(x, y) != kGrey;
    EXPECT_LE(changed, 1);
}

TEST(PaintableTexture, APictureStandsUprightAsTheViewerSeesIt) {
    // Seen from in front with the viewer's head towards +x, the picture's top points to +x and its right down.
    PaintableTexture paint(kSide, kSide);
    paint.SetSurface(FrontPanel());
    Decal decal = RedBlueDecal();
    decal.up = {1, 0, 0};
    paint.Stamp(decal);
    EXPECT_EQ(At(paint.Painted(), 0.5f, 0.6f), kRed);
    EXPECT_EQ(At(paint.Painted(), 0.5f, 0.4f), kBlue);
    // An up along the normal falls back to world up.
    decal.up = {0, 0, -1};
    decal.picture = LeftRedRightBlue();
    PaintableTexture upright(kSide, kSide);
    upright.SetSurface(FrontPanel());
    upright.Stamp(decal);
    EXPECT_EQ(At(upright.Painted(), 0.4f, 0.5f), kRed);
}
