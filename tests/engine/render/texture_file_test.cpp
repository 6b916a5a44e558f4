#include <gtest/gtest.h>

#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"

using namespace engine;

// A small file may claim an enormous picture (a cached one of 16000 x 16000 took gigabytes to open): beyond the
// longest side it is not decoded, and its readers take it for missing.
TEST(PictureFiles, APictureLongerThanTheLongestSideIsNotDecoded) {
    struct Case {
        int width, height;
        bool decoded;
    };
    const Case cases[] = {
        {kLargestPictureSide, 1, true},
        {1, kLargestPictureSide, true},
        {kLargestPictureSide + 1, 1, false},
        {1, kLargestPictureSide + 1, false},
    };
    for (const Case& c : cases) {
        Texture picture(c.width, c.height);
        std::string png = EncodePng(picture);
        ASSERT_FALSE(png.empty());
        std::shared_ptr<Texture> decoded = DecodePicture(png);
        EXPECT_EQ(decoded != nullptr, c.decoded) << c.width << " x " << c.height;
        if (decoded) {
            EXPECT_EQ(decoded->Width(), c.width);
        }
    }
}
