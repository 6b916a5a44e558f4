// The endless road's words in the shipped tables: each key the rules ask for, the wrong way's with the blank its sheet
// had, reads in English and Russian, and the high-speed line has the place for its figure.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/resources.h"
#include "framework/localisation/localization_text.h"

TEST(EndlessTexts, EveryKeyOfTheRulesReadsInBothShippedLanguages) {
    for (const char* table : {"text/english.json", "text/russian.json"}) {
        std::optional<std::string> content = engine::Resources::ReadText(table);
        ASSERT_TRUE(content) << table;
        std::optional<framework::LocalizationText> texts =
            framework::LocalizationText::TryParse(*content, framework::TextFormat::JsonSingleRoot, "");
        ASSERT_TRUE(texts) << table;
        for (const char* key : {"EndlessScenario/WrongWay ", "EndlessScenario/CarCrashed", "EndlessScenario/HighSpeed",
                                "EndlessScenario/HurryUp", "SpeedUnitKmh", "EndlesCity", "EndlesRoadNight"})
            EXPECT_NE(texts->Get(key, "####"), "####") << table << ": " << key;
        EXPECT_NE(texts->Get("EndlessScenario/HighSpeed", "").find("{0}"), std::string::npos) << table;
    }
}
