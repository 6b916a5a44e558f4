// The number plate: its picture shows its text in dark letters on a pale ground, and the car's plates show the text
// its slot stores.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/car_state/plate_picture.h"
#include "game/shell/save/car_customization_data.h"
#include "support/engine_test.h"

namespace {

using carState::kPlateHeight;
using carState::kPlateWidth;

/// How dark a texel is, 0 (white) to 1 (black).
float Darkness(const engine::Texture& picture, int x, int y) {
    uint32_t rgba = picture.GetPixel(x, y);
    float sum = static_cast<float>((rgba >> 24) + ((rgba >> 16) & 0xff) + ((rgba >> 8) & 0xff));
    return 1 - sum / (3 * 255);
}

constexpr int kInsideRim = 4;  ///< texels from the picture's edge to the pale ground

/// Dark texels in the columns [from, to) of the plate's middle band, rim left out.
int InkIn(const engine::Texture& picture, int from, int to) {
    int ink = 0;
    for (int y = kInsideRim; y < kPlateHeight - kInsideRim; ++y)
        for (int x = std::max(from, kInsideRim); x < std::min(to, kPlateWidth - kInsideRim); ++x)
            ink += Darkness(picture, x, y) > 0.5f;
    return ink;
}

}  // namespace

TEST(PlatePicture, LettersStandDarkOnAPaleGroundInsideADarkRimHoweverLongTheText) {
    const struct {
        const char* text;
        int least;  ///< dark texels the letters cover at least
    } cases[] = {{"ZAVAV", 600}, {"CR 24", 500}, {"W", 100}, {"ABCDEFGHIJKLMNOP", 1500}};
    for (const auto& c : cases) {
        std::shared_ptr<engine::Texture> plate = carState::PlatePicture(c.text);
        ASSERT_EQ(plate->Width(), kPlateWidth);
        ASSERT_EQ(plate->Height(), kPlateHeight);
        EXPECT_EQ(plate->name, carState::PlateName(c.text));
        EXPECT_GE(InkIn(*plate, 0, kPlateWidth), c.least) << c.text;
        // The ends of the plate stay clear however long the text: it is narrowed to fit.
        EXPECT_EQ(InkIn(*plate, 0, 10), 0) << c.text;
        EXPECT_EQ(InkIn(*plate, kPlateWidth - 10, kPlateWidth), 0) << c.text;
        EXPECT_GT(Darkness(*plate, 1, kPlateHeight / 2), 0.7f) << "the rim";
        EXPECT_LT(Darkness(*plate, 6, kPlateHeight / 2), 0.2f) << "the ground just inside the rim";
        for (int x = 0; x < kPlateWidth; x += 5) EXPECT_EQ(plate->GetPixel(x, 0) & 0xffu, 0xffu) << "opaque";
    }
    // One letter stands in the middle of the plate, not at its start.
    std::shared_ptr<engine::Texture> single = carState::PlatePicture("W");
    EXPECT_EQ(InkIn(*single, 0, kPlateWidth / 3), 0);
    EXPECT_GT(InkIn(*single, kPlateWidth / 3, 2 * kPlateWidth / 3), 100);
    EXPECT_EQ(InkIn(*carState::PlatePicture(""), 0, kPlateWidth), 0) << "an empty plate is blank";
}

TEST(PlatePicture, DifferentTextsGiveDifferentPicturesAndTheSameTextTheSame) {
    auto differing = [](const engine::Texture& a, const engine::Texture& b) {
        int count = 0;
        for (int y = 0; y < kPlateHeight; ++y)
            for (int x = 0; x < kPlateWidth; ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y);
        return count;
    };
    std::shared_ptr<engine::Texture> a = carState::PlatePicture("AB 123");
    EXPECT_GT(differing(*a, *carState::PlatePicture("AB 128")), 20);
    EXPECT_EQ(differing(*a, *carState::PlatePicture("AB 123")), 0);
}

namespace {

class CarPlateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plate->SetTexture("_MainTex", builtWith);
        state = &engine::NewObject("body").Add<bodyMesh>([&](bodyMesh& made) { made.plateMat = plate; });
    }
    std::shared_ptr<engine::Material> plate = std::make_shared<engine::Material>("standard");
    std::shared_ptr<engine::Texture> builtWith = carState::PlatePicture(bodyMesh::kDefaultPlate);
    bodyMesh* state = nullptr;
};

}  // namespace

TEST_F(CarPlateTest, TheCarsPlatesShowTheTextItsSlotStores) {
    CarCustomizationData fresh;
    fresh.plate.clear();
    state->SetUpCustomisation(fresh);
    EXPECT_EQ(plate->GetTexture("_MainTex"), builtWith) << "the default text is already drawn";

    CarCustomizationData named;
    named.plate = "CR 24";
    state->SetUpCustomisation(named);
    std::shared_ptr<engine::Texture> shown = plate->GetTexture("_MainTex");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name, carState::PlateName("CR 24"));
    int differing = 0;
    for (int y = 0; y < kPlateHeight; ++y)
        for (int x = 0; x < kPlateWidth; ++x) differing += shown->GetPixel(x, y) != builtWith->GetPixel(x, y);
    EXPECT_GT(differing, 100);

    state->SetUpCustomisation(named);
    EXPECT_EQ(plate->GetTexture("_MainTex"), shown) << "the same text is not drawn again";
}
