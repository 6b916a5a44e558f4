// The bot-type table: a type finds its first row and a template its first row; what the table lacks is a warning
// and no row, never a crash.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/death/bot_types_holder_so.h"
#include "support/engine_test.h"

namespace {

// Looks rows up in a small table, by car type and by template, and checks both what comes back and
// what is logged. The fixture refills the table before each test with a repeated type, a repeated
// template and a row whose template is null. One test covers lookups that succeed and expects
// silence, the other gathers lookups that fail and expects one warning from each.
class BotTypesHolderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The order of rows matters: Muscle stands in rows 0 and 2 and the truck template in rows
        // 1 and 2, so a search that kept the last match would return row 2 for both.
        table._botTypesHolders = {{CarType::Muscle, &muscle},
                                  {CarType::Truck, &truck},
                                  {CarType::Muscle, &truck},
                                  {CarType::Police, nullptr}};
    }
    engine::Template muscle{"bots/muscle", [](engine::Object&) {}};
    engine::Template truck{"bots/truck", [](engine::Object&) {}};
    engine::Template microcar{"bots/microcar", [](engine::Object&) {}};
    BotTypesHolderSO table;
};

}  // namespace

TEST_F(BotTypesHolderTest, TheFirstRowOfATypeOrOfATemplateIsTheOneFound) {
    EXPECT_EQ(table.botTypesHolders().size(), 4u);
    EXPECT_EQ(table.HolderOfType(CarType::Muscle), &table._botTypesHolders[0]);
    EXPECT_EQ(table.TemplateOfType(CarType::Muscle), &muscle);
    EXPECT_EQ(table.TemplateOfType(CarType::Truck), &truck);
    EXPECT_EQ(table.HolderOfPrefab(&truck), &table._botTypesHolders[1]) << "the truck's own row, not the muscle's";
    EXPECT_TRUE(testing_support::WarningLines().empty());
}

TEST_F(BotTypesHolderTest, WhatTheTableLacksIsAWarningAndNoRow) {
    struct Case {
        const char* what;
        bool found;
    };
    BotTypesHolderSO empty;
    // The lookups run while this array is filled, so all six warnings are already logged when the
    // loop below starts.
    const Case cases[] = {
        {"a type the table has no row of", table.HolderOfType(CarType::Supercar) != nullptr},
        {"a value outside the types", table.TemplateOfType(static_cast<CarType>(42)) != nullptr},
        {"a row without a template", table.TemplateOfType(CarType::Police) != nullptr},
        {"a template without a row", table.HolderOfPrefab(&microcar) != nullptr},
        {"no template at all", table.HolderOfPrefab(nullptr) != nullptr},
        {"an empty table", empty.TemplateOfType(CarType::Muscle) != nullptr},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.found) << c.what;
    EXPECT_EQ(testing_support::WarningLines().size(), std::size(cases));
    EXPECT_NE(table.HolderOfType(CarType::Police), nullptr) << "the row itself is there";
}
