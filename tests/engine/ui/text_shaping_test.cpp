/*
 * Checks the step from text to glyphs: which font each script comes from, how letters join,
 * reorder and combine, and what happens when a font or a character is missing. Fonts::Shape gives
 * a run of glyphs, and FaceFile tells which file a glyph's face came from. Another test reads
 * pixels of the glyph atlas to check its distance fields. The tests share the font state, so those
 * that override a family replace the override again before they assert anything.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/text/fonts.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

struct ScriptCase {
    const char* script;
    const char* text;
    const char* face;  ///< part of the font file every glyph must come from
};

const ScriptCase kScripts[] = {
    {"Latin", "Crash test", "Inter-Regular"}, {"Cyrillic", "Разбей", "Inter-Regular"},
    {"Greek", "Σύγκρουση", "Inter-Regular"},  {"Chinese", "撞车修理", "NotoSansCJK"},
    {"Japanese", "ぶつけて", "NotoSansCJK"},  {"Korean", "충돌수리", "NotoSansCJK"},
    {"Arabic", "اصطدم", "NotoSansArabic"},    {"Devanagari", "टक्कर", "NotoSansDevanagari"},
};

}  // namespace

TEST(TextShaping, EachScriptComesFromItsFallbackFont) {
    for (const ScriptCase& sample : kScripts) {
        // Each script is asked for in the same interface family, so the choice of font has to come
        // from the fallback and not from the caller.
        ShapedRun run = Fonts::Shape(sample.text, FontFamily::Interface, FontStyle::Regular, 32);
        // Without this, an empty run would pass the loop below unchecked.
        ASSERT_FALSE(run.glyphs.empty()) << sample.script;
        for (const ShapedGlyph& glyph : run.glyphs) {
            EXPECT_NE(Fonts::FaceFile(glyph.face).find(sample.face), std::string::npos)
                << sample.script << " came from " << Fonts::FaceFile(glyph.face);
            // Glyph 0 is the box that fonts reserve for characters they do not have.
            EXPECT_NE(glyph.glyph, 0u) << sample.script << " has a missing-glyph box";
        }
        EXPECT_GT(run.width, 0) << sample.script;
    }
}

TEST(TextShaping, ArabicRunsRightToLeftWithJoinedLetters) {
    // Beh alone and beh at the start of a word are different glyphs when the shaper joins letters.
    ShapedRun alone = Fonts::Shape("\xD8\xA8", FontFamily::Interface, FontStyle::Regular, 32);
    // Beh, alef, beh: six bytes and three letters. The first beh joins the alef, so it needs a
    // different shape from the one that stands alone.
    ShapedRun word = Fonts::Shape("\xD8\xA8\xD8\xA7\xD8\xA8", FontFamily::Interface, FontStyle::Regular, 32);
    ASSERT_EQ(alone.glyphs.size(), 1u);
    ASSERT_EQ(word.glyphs.size(), 3u);
    EXPECT_TRUE(word.rightToLeft);
    // Visual order: the first letter of the word is drawn last (rightmost), in its initial form.
    EXPECT_EQ(word.glyphs.back().cluster, 0u);
    EXPECT_NE(word.glyphs.back().glyph, alone.glyphs.front().glyph);
    EXPECT_TRUE(Fonts::ParagraphIsRightToLeft("اصطدم"));
    // Digits do not settle the direction; the first letter does, and here it is Latin.
    EXPECT_FALSE(Fonts::ParagraphIsRightToLeft("123 Crash"));
}

TEST(TextShaping, DevanagariClustersReorderAndCombine) {
    // "कि": the vowel sign i is drawn before the consonant it follows in memory.
    ShapedRun run = Fonts::Shape("\xE0\xA4\x95\xE0\xA4\xBF", FontFamily::Interface, FontStyle::Regular, 32);
    ASSERT_EQ(run.glyphs.size(), 2u);
    // Both glyphs belong to one cluster, since the reordered vowel sign cannot be told apart from
    // its consonant by position in the text.
    EXPECT_EQ(run.glyphs[0].cluster, run.glyphs[1].cluster);
}

TEST(TextShaping, IconNamesBecomeOneGlyph) {
    ShapedRun icon = Fonts::Shape("settings", FontFamily::Icons, FontStyle::Regular, 48);
    // The icon font replaces the whole eight-letter name with a single ligature glyph. Eight
    // glyphs here would mean that the name was drawn as letters.
    ASSERT_EQ(icon.glyphs.size(), 1u);
    EXPECT_NE(Fonts::FaceFile(icon.glyphs[0].face).find("MaterialIcons"), std::string::npos);
}

// The field is read from the low byte of a pixel. The outline lies near the middle of the range,
// at 128, with higher values inside the stroke and lower ones outside.
TEST(TextShaping, GlyphFieldsAreInsideHighOutsideLow) {
    ShapedRun run = Fonts::Shape("O", FontFamily::Interface, FontStyle::Bold, 48);
    ASSERT_EQ(run.glyphs.size(), 1u);
    AtlasGlyph glyph = Fonts::Glyph(run.glyphs[0].face, run.glyphs[0].glyph);
    ASSERT_TRUE(glyph.valid);
    const Texture& atlas = *Fonts::Atlas();
    int size = atlas.Width();
    // The uv is a fraction of the atlas, so it is multiplied back to texels. One size serves both
    // axes, which takes the atlas to be square.
    int left = static_cast<int>(glyph.uv.x * size), bottom = static_cast<int>(glyph.uv.y * size);
    int width = static_cast<int>(glyph.size.x), height = static_cast<int>(glyph.size.y);
    uint32_t corner = atlas.GetPixel(left, bottom) & 0xFF;
    // Halfway across and just past the margin that the field needs around the glyph, which lands
    // in the bottom curve of the O.
    uint32_t ring = atlas.GetPixel(left + width / 2, bottom + Fonts::kFieldSpread + 2) & 0xFF;  // the O's stroke
    // The centre of an O is empty, so it must read as outside although ink surrounds it.
    uint32_t hole = atlas.GetPixel(left + width / 2, bottom + height / 2) & 0xFF;
    EXPECT_LT(corner, 128u);
    EXPECT_GT(ring, 128u);
    EXPECT_LT(hole, 128u);
}

TEST(TextShaping, MissingFontFileLogsOnceAndFallsBack) {
    // Two runs are shaped with the missing file in the list, yet one error is allowed: the failure
    // has to be remembered and not reported again.
    testing_support::ExpectErrors(1);
    Fonts::OverrideFamily(FontFamily::Interface, FontStyle::Italic,
                          {"/nowhere/Missing-Font.otf", "truetype/noto/NotoSans-Italic.ttf"});
    ShapedRun run = Fonts::Shape("Wet road", FontFamily::Interface, FontStyle::Italic, 24);
    ShapedRun again = Fonts::Shape("Dry road", FontFamily::Interface, FontStyle::Italic, 24);
    // Done before the assertions, because a failing ASSERT leaves the test at once and the missing
    // path would stay for the tests after it.
    Fonts::OverrideFamily(FontFamily::Interface, FontStyle::Italic, {});
    ASSERT_FALSE(run.glyphs.empty());
    EXPECT_NE(Fonts::FaceFile(run.glyphs[0].face).find("NotoSans-Italic"), std::string::npos);
    EXPECT_FALSE(again.glyphs.empty());
}

TEST(TextShaping, NoFontAtAllStillGivesOneBoxPerCharacter) {
    testing_support::ExpectErrors(1);
    Fonts::OverrideFamily(FontFamily::Icons, FontStyle::Bold, {"/nowhere/No-Icons.ttf"});
    ShapedRun run = Fonts::Shape("ab", FontFamily::Icons, FontStyle::Bold, 20);
    Fonts::OverrideFamily(FontFamily::Icons, FontStyle::Bold, {});
    ASSERT_EQ(run.glyphs.size(), 2u);
    // A face of -1 marks a glyph that no font supplied. The run still has a width, so the layout
    // keeps room for the boxes.
    EXPECT_EQ(run.glyphs[0].face, -1);
    EXPECT_GT(run.width, 0);
}

TEST(TextShaping, CharacterNoFontHasLogsOnceAndShowsTheMissingBox) {
    testing_support::ExpectErrors(1);
    const char* privateUse = "\xF3\xB0\x80\x80";  // U+F0000, a private-use character no font we ship draws
    ShapedRun first = Fonts::Shape(privateUse, FontFamily::Interface, FontStyle::Regular, 24);
    // Shaping the same character again must give its box without a second error.
    ShapedRun second = Fonts::Shape(privateUse, FontFamily::Interface, FontStyle::Regular, 24);
    ASSERT_EQ(first.glyphs.size(), 1u);
    EXPECT_EQ(first.glyphs[0].glyph, 0u);
    EXPECT_EQ(second.glyphs.size(), 1u);
}
