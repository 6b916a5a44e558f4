/*
 * Damages text with one seeded random stream, so a run repeats for the same seed, inputs and
 * standard library. Mutate chains one to three damages, each working on what the previous one
 * left, and the JSON damage calls Mutate again for text held inside a string value. RunMutations
 * draws a seed text and its damages from the same Mutator, gives the result to the reader and
 * records time, exceptions and logged errors. Adding, removing or reordering a draw therefore
 * changes the cases that follow it.
 */
#include "robustness/mutator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>

#include "engine/core/log.h"

namespace testing_support {

namespace {

constexpr int kMostBitFlips = 8;
constexpr size_t kLongestSplice = 64;   ///< bytes
constexpr size_t kShownCaseBytes = 80;  ///< of the slowest case, in the run's summary
constexpr int kMostDamagesPerCase = 3;
/// Bytes that readers often treat specially: ends of strings, signs, quotes, brackets, high bits.
constexpr unsigned char kTrickyBytes[] = {0,   0xff, 0x7f, 0x80, '"', '\\', '{', '}', '[',  ']',
                                          ',', ':',  '-',  '.',  'e', '<',  '>', '&', '\n', 0xc3};

// Walks the table from `pick`, wrapping round, to the first entry that differs from `value` in
// type or content. With pick 10 an empty string meets the empty string, is passed over and becomes
// "not a number".
nlohmann::json OtherKind(const nlohmann::json& value, size_t pick) {
    const nlohmann::json kinds[] = {nullptr,
                                    true,
                                    -1,
                                    0,
                                    9223372036854775807LL,
                                    -9223372036854775807LL - 1,
                                    18446744073709551615ULL,
                                    1e308,
                                    -0.0,
                                    2.5,
                                    "",
                                    "not a number",
                                    "99999999999999999999",
                                    nlohmann::json::array(),
                                    nlohmann::json::array({1, "two", nullptr}),
                                    nlohmann::json::object(),
                                    nlohmann::json::object({{"key", "value"}})};
    constexpr size_t kKinds = sizeof(kinds) / sizeof(kinds[0]);
    for (size_t tried = 0; tried < kKinds; ++tried) {
        const nlohmann::json& other = kinds[(pick + tried) % kKinds];
        if (other.type() != value.type() || other != value) return other;
    }
    // Not reached in practice: the entries all differ from one another, so at most one can equal
    // `value` and the second try succeeds.
    return nullptr;
}

/// Every value of a JSON tree, by pointer, depth first.
void Collect(nlohmann::json& value, std::vector<nlohmann::json*>& into) {
    // The pointers lead into the tree itself, so they hold only until a container in it is
    // changed. The root comes first, so the list is never empty.
    into.push_back(&value);
    if (value.is_structured())
        for (auto& child : value) Collect(child, into);
}

// The cut counts input bytes, not shown ones: 80 unprintable bytes come out as 320 characters.
std::string Escaped(const std::string& bytes) {
    std::string shown;
    for (unsigned char c : bytes.substr(0, kShownCaseBytes)) {
        if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            // Four characters such as \x0a and the closing zero.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            shown += code;
        }
    }
    return shown;
}

}  // namespace

std::string Mutator::FlipBits(std::string text) {
    if (text.empty()) return text;
    int flips = 1 + static_cast<int>(Below(kMostBitFlips));
    // Places are drawn independently, so a later flip can undo an earlier one.
    for (int i = 0; i < flips; ++i) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
    return text;
}

std::string Mutator::Truncate(std::string text) {
    // The new length runs from 0 to the full size, so the text may end up empty or unchanged.
    text.resize(Below(text.size() + 1));
    return text;
}

std::string Mutator::Splice(std::string text, const std::vector<std::string>& donors) {
    // Without donors, or on half of the draws, the piece comes from the text itself.
    const std::string& donor = donors.empty() || Below(2) ? text : donors[Below(donors.size())];
    if (donor.empty()) return text;
    size_t from = Below(donor.size()), length = 1 + Below(std::min(kLongestSplice, donor.size() - from));
    // Copied out before the edit, because `donor` may be the very text about to change.
    std::string piece = donor.substr(from, length);
    size_t at = Below(text.size() + 1);
    if (Below(2))
        text.insert(at, piece);
    else
        text.replace(at, std::min(piece.size(), text.size() - at), piece);
    return text;
}

std::string Mutator::ChangeBytes(std::string text) {
    size_t at = Below(text.size() + 1);
    switch (Below(3)) {
        case 0:  // a tricky byte put in
            text.insert(at, 1, static_cast<char>(kTrickyBytes[Below(sizeof kTrickyBytes)]));
            break;
        case 1:  // a stretch taken out
            // `at` may be one past the last byte, where there is nothing to take out and the text
            // stays as it is.
            if (at < text.size()) text.erase(at, 1 + Below(std::min<size_t>(kLongestSplice, text.size() - at)));
            break;
        default:  // a byte repeated many times, as a stuck writer would
            text.insert(at, 1 + Below(4 * kLongestSplice), static_cast<char>(kTrickyBytes[Below(sizeof kTrickyBytes)]));
            break;
    }
    return text;
}

std::string Mutator::SwapJsonValue(const std::string& text, const std::vector<std::string>& donors) {
    nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) return ChangeBytes(text);
    std::vector<nlohmann::json*> values;
    Collect(tree, values);
    // Any value can be drawn, the root included, so the whole document may turn into a single
    // number or null.
    nlohmann::json& chosen = *values[Below(values.size())];
    if (chosen.is_string() && Below(2))
        chosen = Mutate(chosen.get<std::string>(), donors);
    else
        chosen = OtherKind(chosen, Below(64));
    // Byte damage inside a string may leave it no longer UTF-8, which JSON cannot hold: such bytes are replaced.
    return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Mutator::Mutate(const std::string& input, const std::vector<std::string>& donors) {
    std::string text = input;
    int damages = 1 + static_cast<int>(Below(kMostDamagesPerCase));
    for (int i = 0; i < damages; ++i) {
        switch (Below(5)) {
            case 0:
                text = FlipBits(std::move(text));
                break;
            case 1:
                text = Truncate(std::move(text));
                break;
            case 2:
                text = Splice(std::move(text), donors);
                break;
            case 3:
                text = ChangeBytes(std::move(text));
                break;
            default:
                text = SwapJsonValue(text, donors);
                break;
        }
    }
    return text;
}

int MutationCases(int fallback) {
    // Text that is no number reads as 0 and so gives one case, as do negative numbers.
    if (const char* asked = std::getenv("CRUMPLE_MUTATIONS")) return std::max(1, std::atoi(asked));
    return fallback;
}

// `seeds` must not be empty: Below(0) gives 0, and the first seed would be read all the same.
MutationRun RunMutations(uint64_t seed, const std::vector<std::string>& seeds, int cases,
                         const std::function<void(const std::string&)>& reader) {
    Mutator mutator(seed);
    MutationRun run;
    // The log's count is running, so only its growth during this run is reported.
    int errorsBefore = engine::Log::ErrorCount();
    for (int i = 0; i < cases; ++i) {
        std::string input = mutator.Mutate(seeds[mutator.Below(seeds.size())], seeds);
        auto start = std::chrono::steady_clock::now();
        try {
            reader(input);
        } catch (const std::exception& e) {
            // The exception becomes a test failure and the loop goes on, so one run can report
            // several bad cases.
            ADD_FAILURE() << "case " << i << " threw " << e.what() << ": " << Escaped(input);
        }
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > run.slowestMs) {
            run.slowestMs = ms;
            run.slowestCase = Escaped(input);
        }
        ++run.cases;
    }
    run.errorsLogged = engine::Log::ErrorCount() - errorsBefore;
    return run;
}

}  // namespace testing_support
