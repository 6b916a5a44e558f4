/*
 * Checks how records, plain structs whose Fields method names each member to a Record, turn into
 * JSON text and back. ToJson and FromJson both run that same method, so one list of names serves
 * writing and reading. Reading is lenient about content: a value that doesn't suit its field
 * leaves a default and is named by path in a list, while text that can't be parsed makes the call
 * fail. The later tests compare the two writers with each other and pin down numeric ranges,
 * bounds and nesting depth.
 */
#include <gtest/gtest.h>

#include "engine/core/enum_names.h"
#include "engine/storage/record.h"

using namespace engine;

namespace {

// Stored in JSON as its number, so the order of the names is part of the saved format: RewardedAd
// is written as 1, and a name inserted before it would change what old text means.
enum class UnlockType { Free, RewardedAd, Event };

// Stays an aggregate without constructors, because the tests fill it with designated initialisers.
struct Customisation {
    int carSlot = 0;
    Vec3 paint{1, 0, 0.1f};
    void Fields(Record& r) {
        r("carSlot", carSlot);
        r("paint", paint);
    }
};

// Has a field of each kind the tests read, with several defaults other than zero, so that a kept
// default can be told from a value that was merely cleared.
struct Progress {
    int sessions = 0;
    float damage = 1.5f;
    std::string name = "player";
    bool rated = false;
    UnlockType unlock = UnlockType::RewardedAd;
    // A deque rather than a vector: appending at its end leaves references to earlier elements
    // valid, which a test below relies on.
    std::deque<Customisation> cars;
    std::vector<int> seen;
    Customisation current;
    void Fields(Record& r) {
        r("sessions", sessions);
        r("damage", damage);
        r("name", name);
        r("rated", rated);
        r("unlock", unlock);
        r("cars", cars);
        r("seen", seen);
        r("current", current);
    }
};

}  // namespace

TEST(Records, WriteInDeclaredOrderAndReadBack) {
    Progress progress;
    progress.sessions = 3;
    progress.cars.push_back({.carSlot = 2, .paint = {0, 0.5f, 1}});
    progress.seen = {4, 5};
    std::string text = ToJson(progress);
    // The 0.1f in paint has to come out as 0.1. Widened to double first, it would print as
    // 0.10000000149011612.
    EXPECT_EQ(text, R"({"sessions":3,"damage":1.5,"name":"player","rated":false,"unlock":1,"cars":[{"carSlot":2,)"
                    R"("paint":{"x":0.0,"y":0.5,"z":1.0}}],"seen":[4,5],"current":{"carSlot":0,"paint":{"x":1.0,)"
                    R"("y":0.0,"z":0.1}}})")
        << "floats are written as the decimals they were written as";
    Progress read;
    ASSERT_TRUE(FromJson(text, read));
    // Progress has no equality operator, so the two records are compared through their text.
    EXPECT_EQ(ToJson(read), text) << "the same tree gives the same text";
}

TEST(Records, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Progress read;
    // A string where a float belongs does not fail the call; damage just stays at 1.5.
    ASSERT_TRUE(FromJson(R"({"sessions": 9, "future": {"a": 1}, "damage": "wrong type"})", read));
    EXPECT_EQ(read.sessions, 9);
    EXPECT_EQ(read.damage, 1.5f);
    EXPECT_EQ(read.name, "player");
    EXPECT_EQ(read.current.paint, Vec3(1, 0, 0.1f));
}

TEST(Records, ValuesOfTheWrongTypeAreListedByTheirPath) {
    Progress read;
    std::vector<std::string> mistyped;
    // The second car has a list where the paint object belongs, and rated gets the number 1, which
    // is not taken as true.
    ASSERT_TRUE(FromJson(R"({"sessions": "three", "damage": null, "rated": 1, "cars": [{"carSlot": 1},
                             {"paint": [1, 2, 3]}], "seen": [1, "x"], "current": {"carSlot": true}, "extra": "x"})",
                         read, nullptr, mistyped));
    EXPECT_EQ(mistyped, (std::vector<std::string>{"sessions", "rated", "cars[1].paint", "seen[1]", "current.carSlot"}))
        << "null is no value, unknown keys are no mistake";
    EXPECT_EQ(read.sessions, 0) << "a mistyped value keeps its default";
    EXPECT_EQ(read.cars[0].carSlot, 1);
}

TEST(Records, ValuesOfTheWrongKindKeepTheirDefaultsAndAreNamed) {
    Progress read;
    std::vector<std::string> mistyped;
    // 3e12 is a number but too large for an int, so sessions is reported in the same way as text
    // would be.
    ASSERT_TRUE(FromJson(R"({"sessions": 3e12, "damage": "much", "name": 7, "rated": 1, "cars": {},
                             "seen": [1, "two", 3], "current": {"carSlot": 2, "paint": [1, 1, 1]}, "unlock": null})",
                         read, nullptr, mistyped));
    EXPECT_EQ(read.sessions, 0);
    EXPECT_EQ(read.damage, 1.5f);
    // The element that could not be read still takes its place as 0, so 3 stays at index 2 and the
    // reported path seen[1] matches the list.
    EXPECT_EQ(read.seen, (std::vector<int>{1, 0, 3}));
    // The refused paint does not take its sibling down with it: carSlot from the same object is
    // read.
    EXPECT_EQ(read.current.carSlot, 2);
    EXPECT_EQ(mistyped,
              (std::vector<std::string>{"sessions", "damage", "name", "rated", "cars", "seen[1]", "current.paint"}));
}

TEST(Records, MalformedTextLeavesTheRecordAlone) {
    Progress read;
    read.sessions = 4;
    std::string error;
    // Valid JSON whose top level is not an object counts as malformed too. The last text gives a
    // good sessions value before its stray comma, so the 4 surviving shows that nothing is
    // assigned before the whole text has parsed.
    for (const char* bad : {"", "{", "[1,2]", "null", "{\"sessions\": 1,}"}) {
        EXPECT_FALSE(FromJson(bad, read, &error)) << bad;
        EXPECT_EQ(read.sessions, 4);
    }
}

TEST(Records, ListElementsKeepTheirAddressesAsTheListGrows) {
    Progress progress;
    // With a vector, the thousand appends below would move the elements and leave this reference
    // dangling.
    Customisation& first = progress.cars.emplace_back();
    for (int i = 0; i < 1000; ++i) progress.cars.emplace_back();
    first.carSlot = 77;
    EXPECT_EQ(progress.cars.front().carSlot, 77);
}

TEST(Records, NonFiniteNumbersAreWrittenAsNullAndReadAsTheDefault) {
    Progress progress;
    // JSON has no spelling for NaN. It goes out as null, and null on reading means no value, so
    // the default of 1.5 comes back instead of the NaN.
    progress.damage = std::numeric_limits<float>::quiet_NaN();
    std::string text = ToJson(progress);
    EXPECT_NE(text.find("\"damage\":null"), std::string::npos);
    Progress read;
    ASSERT_TRUE(FromJson(text, read));
    EXPECT_EQ(read.damage, 1.5f);
}

TEST(EnumNames, NameValuesBothWays) {
    EXPECT_EQ(EnumName(UnlockType::RewardedAd), "RewardedAd");
    // An enum class has int underneath, so the cast to 9 is well defined; a value without a name
    // gives an empty string, not an error.
    EXPECT_EQ(EnumName(static_cast<UnlockType>(9)), "");
    EXPECT_EQ(EnumFromName<UnlockType>("Event"), UnlockType::Event);
    EXPECT_FALSE(EnumFromName<UnlockType>("Paid").has_value());
}

namespace {

// Gathers the kinds of value where two writers could easily differ: escaped text, doubles,
// optionals without a value, and records inside lists of records.
struct Oddities {
    std::string text;
    double wide = 0;
    std::vector<std::optional<int>> gaps;
    std::optional<Customisation> absent;
    std::deque<Progress> nested;
    void Fields(Record& r) {
        r("text", text);
        r("wide", wide);
        r("gaps", gaps);
        r("absent", absent);
        r("nested", nested);
    }
};

// Takes the slower route on purpose, through the tree of values, to have a reference text to hold
// ToJson against.
std::string ThroughTree(Oddities& record) {
    return detail::WriteRecordThroughTree([&](Record& r) { record.Fields(r); });
}

}  // namespace

TEST(Records, TheDirectWriterSpellsEverythingAsTheTreeWriterDoes) {
    // Covers characters that need an escape, control characters, multi-byte letters and bytes that
    // are not valid UTF-8.
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" backslash \\ tab \t newline \n",
                                 "\x01\x1f control",
                                 "Привет, 日本",
                                 "broken \xff\xfe utf-8"};
    // Picks the spots where number spelling changes: negative zero, a float widened to double,
    // sizes around the switch to exponents, the smallest denormal, and infinity, which JSON cannot
    // hold.
    const double numbers[] = {0,
                              -0.0,
                              1,
                              0.1,
                              static_cast<double>(0.1f),
                              1e21,
                              1e-7,
                              -123456789.125,
                              1e16,
                              5e-324,
                              1e300,
                              std::numeric_limits<double>::infinity()};
    for (const std::string& text : texts) {
        for (double number : numbers) {
            // Six texts with twelve numbers make 72 records. The gaps have an empty entry both in
            // the middle and at the end of the list.
            Oddities record{.text = text, .wide = number, .gaps = {1, std::nullopt, 3, std::nullopt}};
            record.nested.emplace_back().cars.emplace_back();
            record.nested.emplace_back().seen = {7};
            std::string direct = ToJson(record);
            EXPECT_EQ(direct, ThroughTree(record)) << number;
            Oddities read;
            // Asks only that the text parses. The values are not compared, since infinity could
            // not come back as itself.
            EXPECT_TRUE(FromJson(direct, read)) << direct;
        }
    }
    struct Empty {
        void Fields(Record&) {}
    };
    EXPECT_EQ(ToJson(Empty{}), "{}");
}

namespace {

struct Counters {
    int64_t version = 7;
    int64_t wide = 0;
    float scale = 1;
    int cells = 0;
    int sessions = -1;
    double revenue = 0;
    std::vector<int> order{0, 1, 2};
    void Fields(Record& r) {
        r("version", version);
        r("wide", wide);
        r("scale", scale);
        r("cells", cells, Bounds{0, 7});
        r("sessions", sessions, Bounds{-1, 1000});
        r("revenue", revenue, Bounds{0.0, 1e12});
        // Bounds given to a list apply to each of its elements, not to its length.
        r("order", order, Bounds{0, 99});
    }
};

}  // namespace

TEST(Records, NumbersBeyondTheirFieldKeepTheirDefaultsAndAreNamed) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each of these once went through a conversion out of range.
    const Case cases[] = {
        {R"({"version": 1e300})", "version"},  {R"({"version": -1e300})", "version"},
        {R"({"version": 9.3e18})", "version"}, {R"({"wide": 18446744073709551615})", "wide"},
        {R"({"scale": 1e300})", "scale"},      {R"({"scale": -3.5e38})", "scale"},
    };
    for (const Case& c : cases) {
        Counters read;
        std::vector<std::string> mistyped;
        // Reading succeeds even here. 9.3e18 lies just above the int64 limit of about 9.22e18, and
        // 3.5e38 just above the float limit of about 3.4e38.
        ASSERT_TRUE(FromJson(c.text, read, nullptr, mistyped)) << c.text;
        // The three fields are checked for each case, so a refused number must also leave its
        // neighbours alone.
        EXPECT_EQ(read.version, 7) << c.text;
        EXPECT_EQ(read.wide, 0) << c.text;
        EXPECT_EQ(read.scale, 1) << c.text;
        EXPECT_EQ(mistyped, std::vector<std::string>{c.field}) << c.text;
    }
    Counters read;
    ASSERT_TRUE(FromJson(R"({"version": -9.2e18, "wide": 9223372036854775807, "scale": 3e38})", read));
    EXPECT_EQ(read.version, -9200000000000000000) << "the largest magnitudes that fit are taken";
    EXPECT_EQ(read.wide, INT64_MAX);
    EXPECT_EQ(read.scale, 3e38f);
}

TEST(Records, NumbersWithBoundsAreBroughtWithinThemAndReported) {
    Counters read;
    std::vector<std::string> mistyped, clamped;
    // These two integers are the limits of int, so they fit the type and are clamped, not listed
    // as mistyped.
    ASSERT_TRUE(FromJson(R"({"cells": -2147483648, "sessions": 2147483647, "revenue": -5, "order": [3, -1, 250]})",
                         read, nullptr, mistyped, clamped));
    EXPECT_EQ(read.cells, 0);
    EXPECT_EQ(read.sessions, 1000);
    EXPECT_EQ(read.revenue, 0);
    EXPECT_EQ(read.order, (std::vector<int>{3, 0, 99}));
    EXPECT_TRUE(mistyped.empty());
    // A report holds the path, the value read and the value kept, and list elements carry their
    // index.
    EXPECT_EQ(clamped, (std::vector<std::string>{"cells -2147483648 to 0", "sessions 2147483647 to 1000",
                                                 "revenue -5 to 0", "order[1] -1 to 0", "order[2] 250 to 99"}));
    Counters within;
    // Emptied so that the check below sees what the second read adds and not the reports of the
    // first.
    clamped.clear();
    ASSERT_TRUE(FromJson(R"({"cells": 7, "sessions": -1, "order": [0, 99]})", within, nullptr, mistyped, clamped));
    EXPECT_TRUE(clamped.empty()) << "the bounds themselves are within";
    EXPECT_EQ(ToJson(within),
              R"({"version":7,"wide":0,"scale":1.0,"cells":7,"sessions":-1,"revenue":0.0,"order":[0,99]})")
        << "bounds change nothing in the text";
}

TEST(Records, TextNestedTooDeeplyIsRefusedUnread) {
    Counters read;
    std::string error;
    // 50,000 nested lists would exhaust the stack of a parser that calls itself for each bracket,
    // so the depth has to be refused before such a parse.
    std::string deep = "{\"order\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    EXPECT_FALSE(FromJson(deep, read, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // 90 lists inside the object are accepted, even under an unknown key, and the field after them
    // is still read.
    std::string shallow = "{\"x\": " + std::string(90, '[') + std::string(90, ']') + ", \"cells\": 3}";
    EXPECT_TRUE(FromJson(shallow, read));
    EXPECT_EQ(read.cells, 3);
    EXPECT_TRUE(FromJson(R"({"x": ")" + std::string(500, '[') + R"(", "cells": 4})", read))
        << "brackets inside a string are text";
    EXPECT_EQ(read.cells, 4);
}
