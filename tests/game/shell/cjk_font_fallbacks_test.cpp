// The fonts' Chinese and Japanese fallbacks: on only while such a language is loaded, with that region's letter forms,
// and gone from memory again after.

#include <memory>

#include "content/screens/menu/cjk_font_fallback_content.h"
#include "engine/scene/resources.h"
#include "engine/text/fonts.h"
#include "framework/localisation/localization_manager.h"
#include "game/shell/localisation/cjk_font_fallback_set.h"
#include "game/shell/localisation/cjk_font_fallbacks.h"
#include "support/engine_test.h"

using engine::FontFamily;
using engine::FontStyle;
using framework::Language;
using testing_support::ExpectErrors;

namespace {
// The order is relied on: base_ is filled in this order and indexed alongside it, so base_[0]
// holds the Regular list.
constexpr FontStyle kStyles[] = {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic};
/// A character drawn differently in Japanese and in simplified Chinese ("straight").
constexpr const char* kRegionalCharacter = "直";
constexpr const char* kCjkCollection = "NotoSansCJK";

std::vector<std::string> Files(FontStyle style = FontStyle::Regular) {
    return engine::Fonts::FamilyFiles(FontFamily::Interface, style);
}
// A face inside the collection is written as the file name followed by "#" and its index, so the
// name is searched for anywhere and the suffix only at the end, as in "#2".
bool ListsCollectionFace(FontStyle style, const std::string& faceSuffix) {
    for (const std::string& file : Files(style))
        if (file.find(kCjkCollection) != std::string::npos && file.ends_with(faceSuffix)) return true;
    return false;
}
// Shapes the text and returns the face of its first glyph, or -1 if there are no glyphs. Shaping
// is also what makes the fonts choose a face for the text, which the face-closing test relies on.
int FaceOf(const char* text) {
    engine::ShapedRun run = engine::Fonts::Shape(text, FontFamily::Interface, FontStyle::Regular, 32);
    return run.glyphs.empty() ? -1 : run.glyphs[0].face;
}
}  // namespace

class CjkFontFallbacksTest : public testing_support::EngineTest {
protected:
    // The reset has to come before the base lists are read. Otherwise a set left applied would be
    // recorded as the fonts' own list, and the comparisons with base_ would prove nothing.
    void SetUp() override {
        EngineTest::SetUp();
        // A game started by an earlier test in the process ran the start hook, which follows the language event.
        CjkFontFallbacks::Reset();
        for (FontStyle style : kStyles) base_.push_back(Files(style));
        content::menu::RegisterCjkFontFallbacks();
    }
    // Font lists outlive a test, so after the reset each style's override is replaced with an
    // empty one, ready for the next SetUp to read its base lists.
    void TearDown() override {
        CjkFontFallbacks::Reset();
        for (FontStyle style : kStyles) engine::Fonts::OverrideFamily(FontFamily::Interface, style, {});
        EngineTest::TearDown();
    }
    /// Counts how often the set is made, which is how often it is loaded from nothing.
    void CountLoads() {
        // Takes the place of the set registered in SetUp under the same path. It covers the
        // Regular style alone, and only the file named in CjkFonts gets a region's face suffix;
        // the Inter file is listed unchanged.
        engine::Resources::Register<CjkFontFallbackSet>(CjkFontFallbacks::SET_RESOURCE_PATH, [this] {
            ++loads_;
            auto set = std::make_shared<CjkFontFallbackSet>();
            set->Entries = {
                {.style = FontStyle::Regular, .Fallbacks = {"opentype/inter/Inter-Regular.otf", "cjk.ttc"}}};
            set->CjkFonts = {"cjk.ttc"};
            return set;
        });
    }

    std::vector<std::vector<std::string>> base_;
    int loads_ = 0;
};

TEST_F(CjkFontFallbacksTest, OnlyChineseJapaneseAndTaiwaneseTakeTheSetEachWithItsRegionsFace) {
    struct Case {
        Language language;
        bool applied;
        const char* face;  ///< the collection face every interface style then lists
    };
    // The three regions share one collection and differ in the face index. Korean is in the table
    // to show that it doesn't take the set.
    const Case cases[] = {{Language::Korean, false, ""},   {Language::English, false, ""},
                          {Language::Russian, false, ""},  {Language::Japanese, true, "#0"},
                          {Language::Chinese, true, "#2"}, {Language::Taiwanese, true, "#3"}};
    for (const Case& c : cases) {
        CjkFontFallbacks::Apply(c.language);
        EXPECT_EQ(CjkFontFallbacks::IsApplied(), c.applied) << static_cast<int>(c.language);
        for (size_t style = 0; style < std::size(kStyles); ++style) {
            if (c.applied)
                EXPECT_TRUE(ListsCollectionFace(kStyles[style], c.face)) << static_cast<int>(c.language);
            else
                EXPECT_EQ(Files(kStyles[style]), base_[style]) << static_cast<int>(c.language);
        }
        // Going back to English after each case lets the next one start with nothing applied, so
        // an unsupported language can't pass or fail because of its predecessor.
        CjkFontFallbacks::Apply(Language::English);
    }
}

TEST_F(CjkFontFallbacksTest, BetweenCjkLanguagesTheSetStaysAndEnglishGivesEveryFontItsOwnListBack) {
    CountLoads();
    std::vector<std::string> before = Files();
    CjkFontFallbacks::Apply(Language::Japanese);
    CjkFontFallbacks::Apply(Language::Chinese);
    // Changing from Japanese to Chinese only rewrites the lists. The set stays loaded, so the
    // maker has run once, and "cjk.ttc" now appears as "cjk.ttc#2".
    EXPECT_EQ(loads_, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"opentype/inter/Inter-Regular.otf", "cjk.ttc#2"}));
    CjkFontFallbacks::Apply(Language::English);
    EXPECT_FALSE(CjkFontFallbacks::IsApplied());
    EXPECT_EQ(Files(), before);
    CjkFontFallbacks::Apply(Language::Taiwanese);
    EXPECT_EQ(loads_, 2) << "English unloaded the set, so the next CJK language loads it again";
}

TEST_F(CjkFontFallbacksTest, JapaneseTextTakesJapaneseFormsAndItsFaceClosesWhenTheLanguageGoes) {
    // The same character is shaped under both languages. Different face numbers show that the
    // second shaping didn't reuse the Chinese face.
    CjkFontFallbacks::Apply(Language::Chinese);
    int chinese = FaceOf(kRegionalCharacter);
    CjkFontFallbacks::Apply(Language::Japanese);
    int japanese = FaceOf(kRegionalCharacter);
    ASSERT_GE(chinese, 0);
    ASSERT_GE(japanese, 0);
    EXPECT_NE(japanese, chinese);
    EXPECT_NE(engine::Fonts::FaceFile(japanese).find(kCjkCollection), std::string::npos);
    // Both figures are taken after the Japanese text was shaped, so the open count includes its
    // face and must drop when English comes back. The revision must rise, since runs shaped
    // earlier still refer to the old faces.
    unsigned revision = engine::Fonts::Revision();
    int open = engine::Fonts::OpenFaceCount();
    CjkFontFallbacks::Apply(Language::English);
    EXPECT_GT(engine::Fonts::Revision(), revision) << "shown texts must shape again";
    EXPECT_LT(engine::Fonts::OpenFaceCount(), open) << "the Japanese face should have closed";
    EXPECT_NE(FaceOf(kRegionalCharacter), japanese);
    EXPECT_GE(FaceOf("Crash"), 0) << "a closed face never comes back for text shaped after it";
}

TEST_F(CjkFontFallbacksTest, AMissingSetIsLoggedLeavesTheFontsAndIsTriedAgainAtTheNextChange) {
    // The maker returns null, which stands for a set that can't be loaded. The one expected error
    // is announced before Apply, as that is the call that logs it.
    engine::Resources::Register<CjkFontFallbackSet>(CjkFontFallbacks::SET_RESOURCE_PATH, [] { return nullptr; });
    ExpectErrors(1);
    CjkFontFallbacks::Apply(Language::Japanese);
    EXPECT_FALSE(CjkFontFallbacks::IsApplied());
    EXPECT_EQ(Files(), base_[0]);
    // With a working maker in place again the next Apply succeeds, so the failure isn't
    // remembered.
    content::menu::RegisterCjkFontFallbacks();
    CjkFontFallbacks::Apply(Language::Chinese);
    EXPECT_TRUE(CjkFontFallbacks::IsApplied());
}

TEST_F(CjkFontFallbacksTest, FollowsTheLanguageLoadedEventOnceHoweverOftenItStarts) {
    CountLoads();
    // Other listeners may already be on the event, so their number is the starting point. Two
    // Initialize calls may add just one; a second subscription would apply every language twice.
    int others = framework::LocalizationStorage::OnLanguageLoaded.Count();
    CjkFontFallbacks::Initialize();
    CjkFontFallbacks::Initialize();
    EXPECT_EQ(framework::LocalizationStorage::OnLanguageLoaded.Count(), others + 1);
    // From here the language arrives through the event and not through Apply, first one that takes
    // the set and then one that drops it.
    framework::LocalizationStorage::OnLanguageLoaded.Invoke(Language::Japanese);
    EXPECT_TRUE(CjkFontFallbacks::IsApplied());
    framework::LocalizationStorage::OnLanguageLoaded.Invoke(Language::Korean);
    EXPECT_FALSE(CjkFontFallbacks::IsApplied());
}
