// The paint shop's plate and decal text: the slot's plate is shown on the car and in the field, so that opening the
// Plate tab and saving keeps it; typing shows on the plate only on the Plate tab; the font strip wraps round.

#include "game/garage/paint/text_management.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/garage/paint/customization_button.h"
#include "game/garage/paint/paint_holder.h"
#include "game/level/car_state/plate_picture.h"
#include "game/shell/save/car_customization_data.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.02;

class TextManagementTest : public testing_support::EngineTest {
protected:
    CarCustomizationData record;
    std::shared_ptr<Material> plate = std::make_shared<Material>("standard");
    paintHolder* holder = nullptr;
    TextManagement* text = nullptr;
    InputField* plateField = nullptr;

    /// A display car with a plate (or without), and the editor with its plate field.
    void Make(bool withPlate = true) {
        Object& car = NewObject("display car");
        car.SetActive(false);
        Object& body = NewObject("body", &car);
        MeshRenderer& drawn = body.Add<MeshRenderer>();
        drawn.mesh = std::make_shared<Mesh>();
        drawn.materials = {std::make_shared<Material>("car_paint"), plate};
        holder = &car.Add<paintHolder>();
        if (withPlate) holder->plateMat = plate;
        car.SetActive(true);

        Object& ui = NewObject("text editor");
        plateField = &NewObject("plate field", &ui).Add<InputField>();
        text = &ui.Add<TextManagement>([&](TextManagement& made) {
            made.carCustomization = &record;
            made.inputFieldPlate = *plateField;
        });
        text->loadPlate(*holder);
    }
    static void Tab(PaintType type) { CustomizationButton::OnClick(type); }
};

}  // namespace

TEST_F(TextManagementTest, OpeningThePlateTabAndSavingKeepsTheSavedPlate) {
    record.plate = "RALLY 7";
    Make();
    EXPECT_EQ(holder->plateText, "RALLY 7");
    EXPECT_EQ(plateField->Value(), "RALLY 7") << "the field starts with the plate";
    Tab(PaintType::Plate);
    Frames(3, kFrame);
    text->savePlate();
    EXPECT_EQ(record.plate, "RALLY 7");
}

TEST_F(TextManagementTest, TypingShowsOnThePlateOnlyOnThePlateTab) {
    Make();
    EXPECT_EQ(holder->plateText, "ZAVAV") << "a fresh slot shows the default plate";
    ASSERT_TRUE(holder->plateMat);
    EXPECT_NE(holder->plateMat, plate) << "the display car's plates get a material of their own";
    Tab(PaintType::Body);
    plateField->SetText("NEW ONE");
    Frames(2, kFrame);
    EXPECT_EQ(holder->plateText, "ZAVAV");
    Tab(PaintType::Plate);
    Frames(1, kFrame);
    EXPECT_EQ(holder->plateText, "NEW ONE");
    EXPECT_EQ(holder->plateMat->GetTexture("_MainTex")->name, carState::PlateName("NEW ONE"));
    text->savePlate();
    EXPECT_EQ(record.plate, "NEW ONE");
}

TEST_F(TextManagementTest, ACarWithoutAPlateSavesNoPlate) {
    record.plate = "KEEP";
    Make(false);
    testing_support::ExpectErrors(1);
    text->savePlate();
    EXPECT_EQ(record.plate, "KEEP");
}

TEST_F(TextManagementTest, TheFontStripWrapsRound) {
    Make();
    Object& bar = NewObject("font bar");
    std::array<Text*, 3> shown{};
    for (size_t i = 0; i < 3; ++i) {
        shown[i] = &NewObject("font " + std::to_string(i), &bar).Add<Text>();
        text->fontsBar[i] = *shown[i];
    }
    text->fonts = {{"One", FontStyle::Regular}, {"Two", FontStyle::Bold}, {"Three", FontStyle::Italic}};
    text->curFontN = 2;
    text->updateFontsBar();
    EXPECT_EQ(shown[0]->text, "Two");
    EXPECT_EQ(shown[1]->text, "Three");
    EXPECT_EQ(shown[2]->text, "One");
    text->clickPrevFontBar();  // on to the next font, round to the first
    EXPECT_EQ(text->curFontN, 0);
    text->clickNextFontBar();
    EXPECT_EQ(text->curFontN, 2);
    EXPECT_EQ(text->CurrentFont().style, FontStyle::Italic);

    text->fonts.clear();
    text->updateFontsBar();  // said in the log; the text keeps the interface's face
    EXPECT_EQ(text->CurrentFont().style, FontStyle::Regular);
    EXPECT_GE(TextManagement::DefaultFonts().size(), 3u);
}
