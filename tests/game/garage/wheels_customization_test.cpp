// The paint shop's wheel editor on a display car of four rims and four tyres: the slot's or the car's own wheels
// shown, the steps through rims and tyre sets with their wrap-around, the rim colour and what a save keeps.

#include "game/garage/paint/wheels_customization.h"

#include <gtest/gtest.h>

#include "content/cars/wheel_rims.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "game/garage/paint/paint_holder.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/shell/catalogue/wheels_type_data.h"
#include "game/shell/save/car_customization_data.h"
#include "support/engine_test.h"

namespace {

constexpr int kWithRims = 9101, kFixedRims = 9102;  ///< catalogue records of this test's own
// Neither default is 0, so a rim or tyre number that was merely left at zero cannot pass for the
// car's own.
constexpr int kDefaultRim = 6, kDefaultTyre = 1;
const Colour kDefaultRimColour{0.5f, 0.6f, 0.7f, 1};

class WheelsCustomizationTest : public testing_support::EngineTest {
protected:
    // Runs once before the first test of the suite, so the wheel sets and both car records are
    // registered by the time an editor asks for them.
    static void SetUpTestSuite() {
        content::RegisterWheelSets();
        for (int id : {kWithRims, kFixedRims})
            engine::Resources::Register<CarData>(CarCatalogue::RecordPath(id), [id] {
                auto car = std::make_shared<CarData>();
                // The two records differ in this flag alone, so any difference between the tests'
                // cars comes from it.
                car->IsHaveRims = id == kWithRims;
                car->DefaultRimIndex = kDefaultRim;
                car->DefaultTireIndex = kDefaultTyre;
                car->DefaultRimColor = kDefaultRimColour;
                return car;
            });
    }

    /// The display car with its holder, and the editor over `record` of car `car`, started as the scene starts it.
    void Start(int car) {
        engine::Object& shown = engine::NewObject("display car");
        // The car stays switched off until its wheels and holder are in place. The holder finds
        // the rims and tyres by itself; the test never fills its lists.
        shown.SetActive(false);
        builtRim = std::make_shared<engine::Mesh>();
        builtTyre = content::MakeTyre(0.35f, 0.25f);  // a wheel larger than the sets' own
        for (int i = 0; i < 4; ++i) {
            auto& rim = engine::NewObject("rim", &shown).Add<engine::MeshRenderer>();
            rim.mesh = builtRim;
            // All four wheels start out sharing one rim material, and the same goes for the rubber
            // below.
            rim.materials.assign(3, rimMaterial);  // a slot per surface, as the car template's wheels have
            auto& tyre = engine::NewObject("rubber", &shown).Add<engine::MeshRenderer>();
            tyre.mesh = builtTyre;
            tyre.materials.assign(3, rubberMaterial);
        }
        holder = &shown.Add<paintHolder>();
        shown.SetActive(true);
        editor = &engine::NewObject("editor").Add<WheelsCustomization>([&](WheelsCustomization& made) {
            made.carCustomization = &record;
            made.rimName.clear();
            // Each name carries its own index, so the text on the bar tells which rim number it
            // was made from.
            for (int i = 0; i < WheelsCustomization::kRimCount; ++i) made.rimName.push_back("rim " + std::to_string(i));
            made.tireName = {"road", "sport", "all-terrain", "low", "white", "heavy"};
            for (auto& text : made.rimsBar) text = engine::NewObject("bar").Add<engine::Text>();
        });
        // The order matters: the car number is set first, one frame then lets the editor start,
        // and only after that is it given the holder whose wheels it changes.
        editor->nCar = car;
        Frames(1, 0.02);
        editor->getMatData(*holder);
    }
    // Slot 1 is the current rim, slot 0 the one before it and slot 2 the one after.
    std::string RimBar(size_t i) const { return editor->rimsBar[i]->text; }
    // Meshes are compared by pointer, so a match means the wheel carries the very mesh of that
    // set, not one that merely looks alike. Both numbers count: the same rim number in another set
    // is another mesh.
    std::shared_ptr<engine::Mesh> SetRim(int set, int rim) const {
        return engine::Resources::Load<WheelsTypeData>(WheelsTypeData::Path(set))->_rims[static_cast<size_t>(rim)];
    }

    CarCustomizationData record;
    std::shared_ptr<engine::Material> rimMaterial = std::make_shared<engine::Material>("standard");
    std::shared_ptr<engine::Material> rubberMaterial = std::make_shared<engine::Material>("standard");
    std::shared_ptr<engine::Mesh> builtRim, builtTyre;
    paintHolder* holder = nullptr;
    WheelsCustomization* editor = nullptr;
};

}  // namespace

TEST_F(WheelsCustomizationTest, AFreshSlotShowsTheCarsOwnWheelsAndColourAndThePickersFirstColourIsIgnored) {
    Start(kWithRims);
    EXPECT_EQ(editor->rimsN, kDefaultRim);
    EXPECT_EQ(editor->tyreTypeN, kDefaultTyre);
    for (const auto& rim : holder->paintRims) EXPECT_EQ(rim->mesh, SetRim(kDefaultTyre, kDefaultRim));
    for (const auto& tyre : holder->paintTires) {
        // The record is empty, so the car's default set 1 replaces the tyre it was built with.
        EXPECT_NE(tyre->mesh, builtTyre) << "the set's tyre on every wheel";
        EXPECT_NE(tyre->materials[0], rubberMaterial) << "and its rubber";
        // The set's tyre is smaller than the built one, so it is scaled up to keep the car's wheel
        // size; without that the scale would stay at 1.
        EXPECT_GT(tyre->Owner().LocalScale().y, 1.05f) << "stretched to the car's larger wheel";
    }
    EXPECT_EQ(holder->rimMat->GetColor("_Color"), engine::Vec4(0.5f, 0.6f, 0.7f, 1));
    for (const auto& rim : holder->paintRims) EXPECT_EQ(rim->materials[0], holder->rimMat) << "every wheel's rim";
    EXPECT_EQ(RimBar(1), "rim 6");
    EXPECT_EQ(RimBar(0), "rim 5");
    EXPECT_EQ(RimBar(2), "rim 7");
    // The first colour after the start is swallowed and the second one counts: red is dropped,
    // green lands on the rims. Taking the first would paint over the car's own colour as soon as
    // the picker starts.
    editor->setPickerColorRims({1, 0, 0, 1});  // the picker's start-up colour
    EXPECT_EQ(holder->rimMat->GetColor("_Color"), engine::Vec4(0.5f, 0.6f, 0.7f, 1));
    editor->setPickerColorRims({0, 1, 0, 1});
    EXPECT_EQ(holder->rimMat->GetColor("_Color"), engine::Vec4(0, 1, 0, 1));
}

TEST_F(WheelsCustomizationTest, StepsWrapRoundAtBothEndsOfTheRimsAndTheTyreSets) {
    // The rims run from 0 to 22 and the tyre sets from 0 to 5, so the slot starts at the last rim
    // and the first set, one step from a wrap on each.
    record.rimsN.SetValue(22);
    record.tireN.SetValue(0);
    Start(kWithRims);
    editor->clickNextRim();
    EXPECT_EQ(editor->rimsN, 0);
    EXPECT_EQ(RimBar(0), "rim 22") << "the rim before the first is the last";
    editor->clickPrevRim();
    EXPECT_EQ(editor->rimsN, 22);
    editor->clickPrevTire();
    EXPECT_EQ(editor->tyreTypeN, 5);
    // Changing the tyre set keeps the rim number but swaps the rim mesh as well, here to rim 22 of
    // set 5.
    for (const auto& rim : holder->paintRims) EXPECT_EQ(rim->mesh, SetRim(5, 22)) << "the new set's rim";
    editor->clickNextTire();
    EXPECT_EQ(editor->tyreTypeN, 0);
    editor->saveWheels();
    // Both steps were undone by their opposites, so the numbers shown, and therefore saved, are 22
    // and 0 again.
    EXPECT_EQ(record.rimsN.Value(), 22);
    EXPECT_EQ(record.tireN.Value(), 0);
}

TEST_F(WheelsCustomizationTest, StoredIndicesBeyondTheSetsFallBackToTheCarsOwn) {
    // One index is past the end and the other below zero. Both must be caught before they are used
    // to pick from the sets' lists.
    record.rimsN.SetValue(40);
    record.tireN.SetValue(-2);
    Start(kWithRims);
    EXPECT_EQ(editor->rimsN, kDefaultRim);
    EXPECT_EQ(editor->tyreTypeN, kDefaultTyre);
    for (const auto& rim : holder->paintRims) EXPECT_EQ(rim->mesh, SetRim(kDefaultTyre, kDefaultRim));
}

TEST_F(WheelsCustomizationTest, ACarWhoseWheelsAreFixedKeepsThemAndSavesOnlyTheRimColour) {
    Start(kFixedRims);
    // The meshes are still those the car was built with, although its record names a default rim
    // and tyre.
    for (const auto& rim : holder->paintRims) EXPECT_EQ(rim->mesh, builtRim);
    for (const auto& tyre : holder->paintTires) EXPECT_EQ(tyre->mesh, builtTyre);
    // The step must leave no trace in the record: after the save both numbers are still without a
    // value, not set to a default.
    editor->clickNextRim();
    editor->saveWheels();
    EXPECT_FALSE(record.rimsN.HasValue());
    EXPECT_FALSE(record.tireN.HasValue());
    ASSERT_TRUE(record.colorRim.HasValue());
    // No colour was picked, so the save stores the car's default rim colour that was being shown.
    EXPECT_EQ(record.colorRim.Value(), kDefaultRimColour);
}
