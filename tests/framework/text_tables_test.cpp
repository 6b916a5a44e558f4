/*
 * Checks how text tables are looked up and how they are read from JSON, XML and CSV. The CSV cases
 * look at the raw rows first and then at the table built from the same text, so a failure shows
 * which of the two steps broke.
 */
#include "framework/framework_test.h"
#include "framework/localisation/csv_reader.h"
#include "framework/localisation/localization_text.h"

using namespace framework;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

TEST(TextTables, LookupIsExactAndTheFirstOfEqualKeysWins) {
    LocalizationText table;
    // Two rows share the key "Play" and one has an empty text, so the lookups show that case
    // counts, that the first row wins and that an empty text is a hit, not a miss.
    table.data = {{"Play", "Play!"}, {"play", "lower"}, {"Play", "second"}, {"blank", ""}};
    EXPECT_EQ(table.Get("Play", "####"), "Play!");
    EXPECT_EQ(table.Get("play", "####"), "lower");
    EXPECT_EQ(table.Get("blank", "fallback"), "");
    EXPECT_EQ(table.Get("missing", "fallback"), "fallback");
    ExpectErrors(1);
    // With an empty fallback a miss gives "####" and is logged; the miss above, with a fallback of
    // its own, logs nothing.
    EXPECT_EQ(table.Get("missing", ""), "####");
    EXPECT_EQ(ErrorLines().at(0), "Text with key 'missing'  does not exist .");
    // A key asked for with the blank its sheet had finds the row read trimmed; an exact row still comes first.
    table.data.push_back({"EndlessScenario/WrongWay", "Wrong way!"});
    // From here "Play" and "Play " are separate rows, and the exact match has to win over the
    // trimmed one.
    table.data.push_back({"Play ", "with a blank"});
    EXPECT_EQ(table.Get("EndlessScenario/WrongWay ", "####"), "Wrong way!");
    EXPECT_EQ(table.Get("Play ", "####"), "with a blank");
    EXPECT_EQ(table.Get(" missing ", "fallback"), "fallback");
}

TEST(TextTables, JsonAndXmlTablesReadAlikeAndBrokenTextsFail) {
    // The extra "note" field is no part of a row and must not make the parse fail.
    const char* json = R"({"data": [{"key": "yes", "text": "Да"}, {"key": "no", "text": "Нет", "note": 1}]})";
    const char* xml = R"(<?xml version="1.0"?><LocalizationText><data>
        <String key="yes" text="Да"/><String key="no" text="Нет"/></data></LocalizationText>)";
    // Both root variants of a format have to accept the same content and give the same two rows.
    for (auto [content, format] :
         {std::pair{json, TextFormat::JsonSingleRoot}, std::pair{json, TextFormat::JsonSeveralRoot},
          std::pair{xml, TextFormat::XmlSingleRoot}, std::pair{xml, TextFormat::XmlSeveralRoot}}) {
        std::optional<LocalizationText> table = LocalizationText::TryParse(content, format, "Russian");
        ASSERT_TRUE(table) << content;
        ASSERT_EQ(table->data.size(), 2u);
        EXPECT_EQ(table->Get("no", "x"), "Нет");
    }
    // Two texts are cut short, one has the wrong root element and one is an array instead of an
    // object; the last is valid JSON, refused only because its format is none.
    for (auto [content, format] : {std::pair{"{\"data\": [", TextFormat::JsonSingleRoot},
                                   std::pair{"<LocalizationText><data>", TextFormat::XmlSingleRoot},
                                   std::pair{"<Other/>", TextFormat::XmlSingleRoot},
                                   std::pair{"[1, 2]", TextFormat::JsonSingleRoot}, std::pair{json, TextFormat::none}})
        EXPECT_FALSE(LocalizationText::TryParse(content, format, "English")) << content;
}

TEST(TextTables, CsvCellsSplitOutsideQuotesAndNumbersLoseTheirSpelling) {
    // The lines end in "\r\n", "\n" and "\r" in turn, and each of these has to end a row.
    const char* csv =
        "Keys,English,Russian\r\n"
        "greeting,\"Hello, driver\",Привет\n"
        ",orphan,row\n"
        "price,3.50,007\n"
        "short,Only\r"
        "path,back\\\\slash,x";
    std::vector<CSVReader::Row> rows = CSVReader::Read(csv);
    // Five lines follow the header, but the one with an empty key is dropped, so "price" is
    // rows[1] and "path" is rows[3].
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(CSVReader::ToText(rows[0].at("English")), "Hello, driver");
    // Unquoted numbers are kept as values, not as text: 3.50 comes back as 3.5 and 007 as 7.
    EXPECT_EQ(CSVReader::ToText(rows[1].at("English")), "3.5");
    EXPECT_EQ(CSVReader::ToText(rows[1].at("Russian")), "7");
    // A row shorter than the header has no entry for the missing column, so at() would throw here;
    // the table below still holds the key, with an empty text.
    EXPECT_FALSE(rows[2].contains("Russian"));
    // The C++ literal puts two backslashes into the CSV, and both are gone from the cell.
    EXPECT_EQ(CSVReader::ToText(rows[3].at("English")), "backslash");

    std::optional<LocalizationText> russian = LocalizationText::TryParse(csv, TextFormat::Obsolete, "Russian");
    ASSERT_TRUE(russian);
    EXPECT_EQ(russian->Get("greeting", "x"), "Привет");
    EXPECT_EQ(russian->Get("short", "x"), "");
    // A quoted header cell is a different column name.
    EXPECT_FALSE(LocalizationText::TryParse("Keys,\"English\"\nyes,Yes", TextFormat::Obsolete, "English"));
    EXPECT_TRUE(CSVReader::Read("Keys,English").empty());
}
