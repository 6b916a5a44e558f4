/*
 * Pins the engine's FNV-1a hash to published values for text, and checks that a float is mixed in
 * by its bit pattern.
 */
#include <gtest/gtest.h>

#include "engine/math/hash.h"

namespace {

constexpr uint64_t kPublishedOffsetBasis = 14695981039346656037ull;

TEST(Fnv1aTest, TextMixesAsThePublishedHashDoes) {
    struct Case {
        const char* text;
        uint64_t expected;  ///< the published FNV-1a value, from the published offset basis
    };
    const Case cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const Case& c : cases) {
        engine::Fnv1a hash;
        // Setting the start value by hand keeps the comparison independent of the one Fnv1a starts
        // with.
        hash.value = kPublishedOffsetBasis;
        hash.AddBytes(c.text);
        EXPECT_EQ(hash.value, c.expected) << '"' << c.text << '"';
    }
}

TEST(Fnv1aTest, AFloatMixesInAsOnePieceOfItsBits) {
    engine::Fnv1a fromFloat, fromBits;
    fromFloat.AddBits(1.0f);
    // These are the IEEE bits of 1.0f: sign 0, exponent 127, fraction 0.
    fromBits.Add(0x3f800000u);
    EXPECT_EQ(fromFloat.value, fromBits.value);

    engine::Fnv1a positive, negative;
    positive.AddBits(0.0f);
    negative.AddBits(-0.0f);
    EXPECT_NE(positive.value, negative.value) << "equal floats of other bits hash apart";
}

}  // namespace
