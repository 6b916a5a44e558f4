/*
 * Puts pictures into the paint store under a key and demands the same pixels back, first as
 * ready-made PNG bytes and then as a painted texture. A value kept as base64 in the preferences
 * goes through the same load call, which moves it into a file on the way. The store works through
 * static calls, so the state these tests share is the data folder and the preferences. The failure
 * tests announce their expected error count before the call that logs. The last test needs no
 * store and runs the base64 codec alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "framework/utils/base64.h"
#include "game/garage/paint/texture_saver.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

/// A paint store over an empty data folder of its own.
class TextureSaverTest : public testing_support::DataFolderTest {
protected:
    /// A 2 x 1 picture, red then blue.
    static std::string Png() {
        Texture picture(2, 1);
        // Pixels are packed red, green, blue, alpha from the high byte down, so both of these are
        // fully opaque.
        picture.SetPixel(0, 0, 0xff0000ffu);
        picture.SetPixel(1, 0, 0x0000ffffu);
        return EncodePng(picture);
    }
};

}  // namespace

TEST_F(TextureSaverTest, APictureIsWrittenAndReadBackWithNoTemporaryFileLeft) {
    std::string key = TextureSaver::DecalKey(12, 1);
    EXPECT_EQ(key, "decalPaint12s1");
    EXPECT_EQ(TextureSaver::PreviewKey(12, 1), "preview12s1");
    ASSERT_TRUE(TextureSaver::WritePaintFile(key, Png()));
    EXPECT_TRUE(TextureSaver::HasPaint(key));
    // The temporary name is the picture's path, ".tmp" and the process id, so the test must build
    // it the same way to notice a leftover.
    EXPECT_FALSE(Files::Exists(TextureSaver::GetPaintFilePath(key) + ".tmp" + std::to_string(::getpid())));
    std::shared_ptr<Texture> loaded = TextureSaver::LoadTexture(key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 2);
    EXPECT_EQ(loaded->GetPixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(loaded->GetPixel(1, 0), 0x0000ffffu);
}

TEST_F(TextureSaverTest, AFailedWriteLeavesTheOldPicture) {
    std::string key = TextureSaver::PreviewKey(3, 0);
    ASSERT_TRUE(TextureSaver::WritePaintFile(key, Png()));
    // Something already sits where the temporary file goes, so the new picture cannot be written.
    std::filesystem::create_directories(TextureSaver::GetPaintFilePath(key) + ".tmp" + std::to_string(::getpid()) +
                                        "/in the way");
    testing_support::ExpectErrors(1);
    EXPECT_FALSE(TextureSaver::WritePaintFile(key, "new bytes"));
    // The comparison is byte for byte, so it relies on the encoder giving equal bytes for equal
    // pictures.
    EXPECT_EQ(Files::Read(TextureSaver::GetPaintFilePath(key)), Png());
}

TEST_F(TextureSaverTest, APaintedPictureIsSavedPixelForPixelAndReplacesALegacyValue) {
    std::string key = TextureSaver::DecalKey(24, 3);
    // A value already sits in the preferences under the same key. Saving has to drop it, or one
    // key would stand for two pictures.
    Preferences::SetString(key, "bGVnYWN5");
    Texture painted(3, 2);
    // The two painted pixels are opposite corners, so a flipped or transposed picture would fail.
    // Their alpha is below 0xff, which also shows up any loss in colour from blending alpha into
    // it.
    painted.SetPixel(0, 0, 0x11223344u);
    painted.SetPixel(2, 1, 0xffffff80u);
    ASSERT_TRUE(TextureSaver::SaveTexture(painted, key));
    EXPECT_FALSE(Preferences::HasKey(key));
    std::shared_ptr<Texture> loaded = TextureSaver::LoadTexture(key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    EXPECT_EQ(loaded->GetPixel(0, 0), 0x11223344u);
    EXPECT_EQ(loaded->GetPixel(2, 1), 0xffffff80u);
    // This pixel was never set: a new texture starts as transparent black and is saved like that.
    EXPECT_EQ(loaded->GetPixel(1, 0), 0u);
}

TEST_F(TextureSaverTest, ALegacyPictureMovesIntoItsFileWhenFirstRead) {
    std::string key = TextureSaver::DecalKey(24, 2);
    Preferences::SetString(key, framework::EncodeBase64(Png()));
    Preferences::Save();
    std::shared_ptr<Texture> loaded = TextureSaver::LoadTexture(key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPixel(1, 0), 0x0000ffffu);
    // The load alone did the move: the file now exists and the preference is gone, with no save
    // called in between.
    EXPECT_TRUE(Files::Exists(TextureSaver::GetPaintFilePath(key)));
    EXPECT_FALSE(Preferences::HasKey(key));
}

TEST_F(TextureSaverTest, UnreadableOrMissingPicturesGiveNothingAndSaySo) {
    std::string legacy = TextureSaver::DecalKey(1, 0);
    Preferences::SetString(legacy, "not base64 at all!");
    std::string garbage = TextureSaver::DecalKey(2, 0);
    ASSERT_TRUE(TextureSaver::WritePaintFile(garbage, "no picture"));
    std::string absent = TextureSaver::DecalKey(3, 0);
    testing_support::ExpectErrors(4);  // the bad base64 and its missing texture, the undecodable file, the absent one
    EXPECT_FALSE(TextureSaver::LoadTexture(legacy));
    // Nothing could be decoded and moved into a file, so the stored value stays and is not lost by
    // a failed read.
    EXPECT_TRUE(Preferences::HasKey(legacy));
    EXPECT_FALSE(TextureSaver::LoadTexture(garbage));
    EXPECT_FALSE(TextureSaver::HasPaint(absent));
    EXPECT_FALSE(TextureSaver::LoadTexture(absent));
}

TEST_F(TextureSaverTest, DeletingRemovesFileAndLegacyValue) {
    std::string key = TextureSaver::PreviewKey(5, 1);
    ASSERT_TRUE(TextureSaver::WritePaintFile(key, Png()));
    Preferences::SetString(key, "old");
    TextureSaver::DeletePaint(key);
    EXPECT_FALSE(TextureSaver::HasPaint(key));
    // Written again so that the folder holds a file when everything is deleted; the folder itself
    // must go too.
    ASSERT_TRUE(TextureSaver::WritePaintFile(key, Png()));
    TextureSaver::DeleteAllPaintFiles();
    EXPECT_FALSE(std::filesystem::exists(TextureSaver::PaintDirectory()));
}

TEST(Base64, RoundTripsAndRefusesWhatIsNotBase64) {
    // Lengths 1, 2 and 3 end in two, one and no padding signs. The last string gives its length of
    // 10 because its first byte is zero and would otherwise end it at once.
    for (std::string bytes : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                              std::string("\x00\xff\x10 binary", 10)})
        EXPECT_EQ(framework::DecodeBase64(framework::EncodeBase64(bytes)), bytes);
    EXPECT_EQ(framework::DecodeBase64("TWFu\nTWE="), "ManMa");
    // In turn: a length that is no multiple of four, padding before the end, a character outside
    // the alphabet, and three padding signs.
    for (const char* bad : {"TWF", "TW=u", "T!==", "Q==="}) EXPECT_FALSE(framework::DecodeBase64(bad)) << bad;
}
