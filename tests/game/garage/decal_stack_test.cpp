// The paint shop's decals: what a reset to the car's own picture or to an empty one hides, what undo brings back,
// and that a printed decal survives a reset for undo to restore.

#include "game/garage/paint/decal_stack.h"

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "packages/painter/paintable_texture.h"

using engine::Texture;
using engine::Vec2;
using painter::Decal;
using painter::PaintableTexture;

namespace {

constexpr int kSide = 32;
constexpr uint32_t kRed = 0xff0000ffu, kOwn = 0x2040c0ffu, kEmpty = 0;

std::shared_ptr<Texture> Filled(uint32_t rgba, int side = kSide) {
    auto picture = std::make_shared<Texture>(side, side);
    picture->Fill(rgba);
    return picture;
}

/// A panel over the whole layout, facing -z, two metres wide.
std::shared_ptr<engine::Mesh> Panel() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
    return mesh;
}

/// A red square decal on the left (`left`) or the right half.
Decal RedAt(bool left) {
    Decal decal;
    decal.picture = Filled(kRed, 4);
    decal.position = {left ? -0.5f : 0.5f, 0, 0};
    decal.normal = {0, 0, -1};
    decal.radius = 0.3f;
    return decal;
}

class DecalStackTest : public ::testing::Test {
protected:
    PaintableTexture paint{kSide, kSide};
    DecalStack stack{paint};

    void SetUp() override {
        paint.SetSurface(Panel());
        stack.originalTexture = Filled(kOwn);
        stack.clearTexture = Filled(kEmpty);
        paint.SetStartingPicture(stack.originalTexture);
        paint.Clear();
    }
    uint32_t Left() const { return paint.Painted().GetPixel(kSide / 4, kSide / 2); }
    uint32_t Right() const { return paint.Painted().GetPixel(kSide * 3 / 4, kSide / 2); }
    uint32_t ShownLeft() const { return paint.Shown()->GetPixel(kSide / 4, kSide / 2); }
};

}  // namespace

TEST_F(DecalStackTest, TheEditedDecalIsShownAndPrintedWhenTheNextComes) {
    stack.Add(RedAt(true));
    EXPECT_TRUE(stack.UndoShown());
    EXPECT_EQ(ShownLeft(), kRed);
    EXPECT_EQ(Left(), kOwn) << "not printed while edited";
    stack.Add(RedAt(false));
    EXPECT_EQ(Left(), kRed);
    EXPECT_EQ(Right(), kOwn);
    stack.Stamp();
    EXPECT_EQ(Right(), kRed);
    EXPECT_EQ(stack.Current(), nullptr);
}

TEST_F(DecalStackTest, AClearKeepsAPrintedDecalForUndo) {
    stack.Add(RedAt(true));
    stack.Stamp();  // finished: the tab was left
    stack.clickClear();
    EXPECT_EQ(Left(), kEmpty);
    ASSERT_EQ(stack.Decals().size(), 1u) << "a finished decal is hidden, not lost";
    EXPECT_FALSE(stack.Decals()[0].shown);
    stack.clickUndo();
    EXPECT_EQ(Left(), kRed);
    EXPECT_EQ(Right(), kOwn) << "the picture from before the clear";
}

TEST_F(DecalStackTest, TheOwnPictureDropsOnlyTheDecalBeingEdited) {
    stack.Add(RedAt(true));
    stack.Add(RedAt(false));  // the left one is printed, the right one edited
    stack.clickOriginal();
    ASSERT_EQ(stack.Decals().size(), 1u);
    EXPECT_EQ(Left(), kOwn);
    EXPECT_EQ(ShownLeft(), kOwn);
    stack.clickUndo();
    EXPECT_EQ(Left(), kRed);
    EXPECT_EQ(Right(), kOwn) << "the edited one is gone for good";
}

TEST_F(DecalStackTest, PlacingAfterAClearMakesItFinal) {
    stack.Add(RedAt(true));
    stack.Stamp();
    stack.clickClear();
    stack.Add(RedAt(false));
    stack.Stamp();
    ASSERT_EQ(stack.Decals().size(), 1u) << "the hidden decal is destroyed";
    stack.clickUndo();  // takes the newest decal off; nothing brings the cleared one back
    EXPECT_EQ(Left(), kEmpty);
    EXPECT_EQ(Right(), kEmpty);
    EXPECT_FALSE(stack.UndoShown());
}

TEST_F(DecalStackTest, UndoWithoutAResetTakesTheNewestOff) {
    stack.Add(RedAt(true));
    stack.Add(RedAt(false));
    stack.Stamp();
    stack.clickUndo();
    EXPECT_EQ(Left(), kRed);
    EXPECT_EQ(Right(), kOwn);
    EXPECT_TRUE(stack.UndoShown());
    stack.clickUndo();
    EXPECT_EQ(Left(), kOwn);
    EXPECT_FALSE(stack.UndoShown());
    stack.clickUndo();  // nothing left: said in the log, nothing changes
    EXPECT_EQ(Left(), kOwn);
}

TEST_F(DecalStackTest, ClearAfterOwnPictureThenUndoShowsTheOwnPicture) {
    paint.SetStartingPicture(Filled(0x00ff00ffu));  // a slot's saved paint
    paint.Clear();
    stack.Add(RedAt(true));
    stack.Stamp();
    stack.clickOriginal();
    EXPECT_EQ(Right(), kOwn);
    stack.clickClear();  // the own-picture reset's hidden decal becomes final
    EXPECT_TRUE(stack.Decals().empty());
    stack.clickUndo();
    EXPECT_EQ(Right(), kOwn);
    EXPECT_EQ(Left(), kOwn);
}
