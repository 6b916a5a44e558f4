// The paint shop's body editor: the car's own colours and shine with metal 0 and gloss 0.9 on a fresh slot, the
// slot's saved paint when its file reads, the factory paint when it does not, the picker's first colour ignored,
// and the save writing the painted picture and the record.

#include "game/garage/paint/body_customization.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/garage/paint/paint_holder.h"
#include "game/garage/paint/texture_saver.h"
#include "game/level/config.h"
#include "game/shell/save/car_customization_data.h"
#include "packages/painter/paintable_texture.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

const Vec4 kFactory{0.8f, 0.1f, 0.1f, 1}, kPearl{0.2f, 0.2f, 0.9f, 1};

class BodyCustomizationTest : public testing_support::DataFolderTest {
protected:
    // The editor gets a pointer to this record, so a test can fill it before Make and read it
    // after saveTexture.
    CarCustomizationData record;
    std::shared_ptr<Material> paint = std::make_shared<Material>("car_paint");
    paintHolder* holder = nullptr;
    BodyCustomization* body = nullptr;

    void SetUp() override {
        DataFolderTest::SetUp();
        keptCar_ = config::curcar;
        keptSlot_ = config::curslot;
        // Car 24 and slot 2 are the pair the tests pass to DecalKey, so changing them here means
        // changing those calls too.
        config::curcar = 24;
        config::curslot = 2;
        paint->SetColor("_Color", kFactory);
        paint->SetColor("_PearlescentColor", kPearl);
        paint->SetFloat("_ShininessIntensity", 0.6f);
        paint->SetFloat("_ShininessScale", 500);
        // Deliberately not 0: a fresh slot has to show metal 0, which would prove nothing if the
        // car's own paint had it already.
        paint->SetFloat("_Metal", 0.4f);
    }
    // Called by each test rather than by SetUp, so that a saved picture and record can be put in
    // place before the editor reads them.
    void Make() {
        Object& car = NewObject("display car");
        // The car is switched off while it is put together, so the holder starts up only once
        // bodyPaint and the door's material are set.
        car.SetActive(false);
        Object& door = NewObject("door", &car);
        MeshRenderer& drawn = door.Add<MeshRenderer>();
        drawn.mesh = std::make_shared<Mesh>();
        drawn.mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
        drawn.mesh->uvs = {{0, 0}, {1, 0}, {1, 1}};
        drawn.mesh->subMeshes = {{0, 1, 2}};
        drawn.materials = {paint};
        holder = &car.Add<paintHolder>();
        holder->bodyPaint = paint;
        car.SetActive(true);
        body = &NewObject("body editor").Add<BodyCustomization>([&](BodyCustomization& made) {
            // Set in the creation callback, so the editor has its record before getMatData is
            // called.
            made.carCustomization = &record;
        });
        body->getMatData(*holder);
    }
    void TearDown() override {
        config::curcar = keptCar_;
        config::curslot = keptSlot_;
        DataFolderTest::TearDown();
    }
    // The door is the car's one renderer, hence index 0. Valid only after Make, as holder is null
    // until then.
    std::shared_ptr<Material> Shown() const { return holder->paintParts[0]->materials[0]; }

private:
    int keptCar_ = 24, keptSlot_ = 0;
};

}  // namespace

TEST_F(BodyCustomizationTest, AFreshSlotShowsTheCarsOwnPaintAndSavesItsPictureAndFinish) {
    Make();
    ASSERT_NE(Shown(), paint) << "the car wears the editable copy";
    EXPECT_EQ(Shown()->GetColor("_Color"), kFactory);
    EXPECT_EQ(Shown()->GetColor("_PearlescentColor"), kPearl);
    EXPECT_FLOAT_EQ(Shown()->GetFloat("_Metal"), 0);
    EXPECT_FLOAT_EQ(Shown()->GetFloat("_Glossiness"), 0.9f);
    // The decal is the painter's own texture, the same object and not a copy of its pixels.
    EXPECT_EQ(Shown()->GetTexture("_Decal"), body->paint->Shown());
    body->saveTexture();
    EXPECT_TRUE(TextureSaver::HasPaint(TextureSaver::DecalKey(24, 2)));
    // The saved metal is 0, so the test first asks whether a value is there at all, to tell a
    // stored 0 from an empty entry.
    ASSERT_TRUE(record.metal.HasValue());
    EXPECT_FLOAT_EQ(record.metal.Value(), 0);
    EXPECT_FLOAT_EQ(record.gloss.Value(), 0.9f);
    EXPECT_FLOAT_EQ(record.shinesIntensity.Value(), 0.6f);
    EXPECT_FLOAT_EQ(record.shinesVisible.Value(), 500);
    EXPECT_FLOAT_EQ(record.colorPaint0.Value().r, kFactory.x);
}

TEST_F(BodyCustomizationTest, TheSavedPaintComesBackAndAnUnreadableFileLeavesTheFactoryPaint) {
    Texture saved(BodyCustomization::kPaintSide, BodyCustomization::kPaintSide);
    saved.Fill(0x00ff00ffu);
    ASSERT_TRUE(TextureSaver::SaveTexture(saved, TextureSaver::DecalKey(24, 2)));
    // Blue and gloss 0.3 differ from the factory colour and from the fresh slot's 0.9, so the
    // checks below can tell which source was used.
    record.colorPaint0.SetValue({0, 0, 1, 1});
    record.gloss.SetValue(0.3f);
    Make();
    EXPECT_EQ(body->paint->Painted().GetPixel(10, 10), 0x00ff00ffu);
    EXPECT_EQ(Shown()->GetColor("_Color"), Vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(Shown()->GetFloat("_Glossiness"), 0.3f);

    // The file now exists under the slot's key but holds plain text, so finding it succeeds and
    // decoding it fails.
    ASSERT_TRUE(TextureSaver::WritePaintFile(TextureSaver::DecalKey(24, 2), "not a picture"));
    std::string before = *TextureSaver::LoadPaintBytes(TextureSaver::DecalKey(24, 2));
    testing_support::ExpectErrors(1);  // the store names the picture it cannot decode
    body->loadTexture();
    body->setTexture(true);
    EXPECT_EQ(body->LoadedTexture(), nullptr);
    // 0.3 is the gloss that Make had already applied, so the failed load has not put another one
    // in its place.
    EXPECT_FLOAT_EQ(body->gloss, 0.3f) << "nothing of the slot's paint is taken from a file that does not read";
    EXPECT_EQ(*TextureSaver::LoadPaintBytes(TextureSaver::DecalKey(24, 2)), before) << "the file is left alone";
}

TEST_F(BodyCustomizationTest, ThePickersFirstColourIsIgnoredAndTheSecondToggleEditsThePearl) {
    Make();
    body->setPickerColorBody({0, 1, 0, 1});  // the picker's start-up colour
    EXPECT_EQ(Shown()->GetColor("_Color"), kFactory);
    body->clickSecondColor();
    // The first call has used up the ignored colour, so this one takes effect. With the second
    // colour chosen it goes to the pearl, and _Color keeps the factory paint.
    body->setPickerColorBody({1, 1, 0, 1});
    EXPECT_EQ(Shown()->GetColor("_Color"), kFactory);
    EXPECT_EQ(Shown()->GetColor("_PearlescentColor"), Vec4(1, 1, 0, 1));
    body->clickFirstColor();
    body->setPickerColorBody({0, 0, 0, 1});
    EXPECT_EQ(Shown()->GetColor("_Color"), Vec4(0, 0, 0, 1));
}
