// Text as a decal picture: white letters on transparent, as tall as asked, as wide as the text.

#include "packages/painter/text_picture.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

using engine::FontFamily;
using engine::FontStyle;

namespace {

/// Pixels at least half covered, and whether every coloured pixel is white.
int CoveredPixels(const engine::Texture& picture, bool& allWhite) {
    int covered = 0;
    allWhite = true;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            uint32_t pixel = picture.GetPixel(x, y);
            if ((pixel & 0xff) >= 128) ++covered;
            if ((pixel & 0xff) != 0 && (pixel >> 8) != 0xffffffu) allWhite = false;
        }
    return covered;
}

}  // namespace

TEST(TextPicture, LettersAreDrawnAsTallAsAskedAndAsWideAsTheText) {
    auto plate = painter::TextPicture("ZAVAV", FontFamily::Interface, FontStyle::Bold, 64);
    auto longer = painter::TextPicture("ZAVAV ZAVAV", FontFamily::Interface, FontStyle::Bold, 64);
    ASSERT_TRUE(plate);
    ASSERT_TRUE(longer);
    EXPECT_NEAR(plate->Height(), 64, 6);
    EXPECT_GT(plate->Width(), plate->Height() * 2) << "five capitals are wider than tall";
    EXPECT_GT(longer->Width(), plate->Width() * 2 - 8);
    bool white = false;
    int covered = CoveredPixels(*plate, white);
    EXPECT_TRUE(white);
    // Letters cover a fair share of their box, and far from all of it.
    int area = plate->Width() * plate->Height();
    EXPECT_GT(covered, area / 10);
    EXPECT_LT(covered, area * 2 / 3);
    // The margin stays clear.
    for (int y = 0; y < plate->Height(); ++y) EXPECT_EQ(plate->GetPixel(0, y) & 0xff, 0u);
}

TEST(TextPicture, NothingToDrawGivesNoPicture) {
    EXPECT_FALSE(painter::TextPicture("", FontFamily::Interface, FontStyle::Regular, 64));
    EXPECT_FALSE(painter::TextPicture("   ", FontFamily::Interface, FontStyle::Regular, 64));
    EXPECT_FALSE(painter::TextPicture("ZAVAV", FontFamily::Interface, FontStyle::Regular, 0));
}
