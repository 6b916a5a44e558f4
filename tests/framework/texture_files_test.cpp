// Pictures from files and the icon cache, the stopwatch text and the frame-rate overlay.

#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "framework/framework_test.h"
#include "framework/ui/fps_counter.h"
#include "framework/utils/framework_utils.h"
#include "framework/utils/texture2d_utils.h"

using namespace framework;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

class TextureFilesTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
    }
};

TEST_F(TextureFilesTest, AnIconKeptInTheCacheComesBackAndADamagedCopyIsDeleted) {
    engine::Texture icon(3, 2);
    icon.SetPixel(2, 1, 0x11223344u);
    Texture2DUtils::CacheLikeIconFor("rally/v2", icon);
    std::string path = ConstSettings::GetStorageIconPath("rally/v2");
    EXPECT_EQ(path, ownFolder + "/" + std::string(ConstSettings::cacheIconsFolder) + "/rally.png");
    std::shared_ptr<engine::Texture> loaded;
    ASSERT_TRUE(Texture2DUtils::TryLoadIconFor("rally", loaded));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->GetPixel(2, 1), 0x11223344u);

    // Bytes that are no picture: false and nothing, and the copy is deleted; then there is simply no file.
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "not a picture"));
    EXPECT_FALSE(Texture2DUtils::TryLoad(path, loaded));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(Texture2DUtils::TryLoadSprite(path, loaded));
    EXPECT_FALSE(engine::Files::Exists(path));
    ExpectErrors(1);
    EXPECT_EQ(ErrorLines().at(0), "Can't read content at " + path);
    EXPECT_FALSE(Texture2DUtils::TryLoadSprite(path, loaded));
    ExpectErrors(1);
    EXPECT_TRUE(ConstSettings::GetStorageIconPath("").empty());
    // Making a texture from bytes never fails: no picture gives a small empty one.
    EXPECT_EQ(Texture2DUtils::Create("nothing")->Width(), 2);
}

TEST_F(TextureFilesTest, APictureEncodedAsPngOrJpegReadsBackTheRightWayUp) {
    // Opaque red in the bottom half, opaque blue in the top one, split on the JPEG's block edges.
    constexpr int kSize = 32;
    engine::Texture picture(kSize, kSize);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) picture.SetPixel(x, y, y < kSize / 2 ? 0xff0000ffu : 0x0000ffffu);
    struct Case {
        const char* format;
        std::string bytes;
        int tolerance;  ///< per channel: JPEG is lossy
    };
    const Case cases[] = {{"png", Texture2DUtils::EncodeToPNG(picture), 0},
                          {"jpeg", Texture2DUtils::EncodeToJPG(picture), 24}};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.format;
        std::shared_ptr<engine::Texture> back = Texture2DUtils::Create(c.bytes);
        ASSERT_EQ(back->Width(), kSize) << c.format;
        for (int y : {0, kSize - 1}) {
            uint32_t wanted = picture.GetPixel(3, y);
            uint32_t got = back->GetPixel(3, y);
            for (int shift : {0, 8, 16, 24})
                EXPECT_NEAR(int((got >> shift) & 0xffu), int((wanted >> shift) & 0xffu), c.tolerance)
                    << c.format << " row " << y << " bits " << shift;
        }
    }
}

TEST_F(TextureFilesTest, TheFrameRateShowsTheMeanRateOfEachHalfSecondOutlinedAndOnlyOnce) {
    EXPECT_EQ(FPSCounter::DisplayText(59.5f), "FPS: 60");
    EXPECT_EQ(FPSCounter::DisplayText(58.5f), "FPS: 58");
    FPSCounter::Initialize();
    FPSCounter& counter = *FPSCounter::instance;
    EXPECT_EQ(counter.DrawnCopies(), 9);  // eight outline copies round the text
    Frames(10, 0.02);
    Frames(40, 0.04);  // the last refresh saw only frames of 40 ms
    EXPECT_NEAR(counter.Fps(), 25, 0.01f);
    // A second counter, in a later scene, removes itself.
    engine::NewObject("Another").Add<FPSCounter>();
    Frames(1, 0.02);
    EXPECT_EQ(FPSCounter::instance.Get(), &counter);
    ExpectErrors(0);
}
