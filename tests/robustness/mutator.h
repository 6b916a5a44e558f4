#pragma once

// A seeded mutation fuzzer: it damages a good input the ways files and downloads get damaged (flipped bits, cut
// short, pieces spliced in from elsewhere, values of the wrong kind in JSON) and hands every case to a reader.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

class Mutator {
public:
    explicit Mutator(uint64_t seed) : random_(seed) {}

    /// One to three damages to `input`; pieces may be spliced in from `donors`.
    std::string Mutate(const std::string& input, const std::vector<std::string>& donors);

    size_t Below(size_t count) { return count == 0 ? 0 : static_cast<size_t>(random_() % count); }

private:
    std::string FlipBits(std::string text);
    std::string Truncate(std::string text);
    std::string Splice(std::string text, const std::vector<std::string>& donors);
    std::string ChangeBytes(std::string text);
    /// Replaces a value of a JSON text with one of another kind, or mutates the text inside a string value
    /// (saves and remote values carry JSON inside strings); bytes that are no JSON get a byte change instead.
    std::string SwapJsonValue(const std::string& text, const std::vector<std::string>& donors);

    std::mt19937_64 random_;
};

/// What a run of mutations over one reader came to.
struct MutationRun {
    int cases = 0;
    int errorsLogged = 0;     ///< error lines the reader logged (a reader may rightly log its refusal)
    double slowestMs = 0;     ///< the slowest case, to show that none hangs
    std::string slowestCase;  ///< its first bytes, escaped
};

/// How many cases each reader gets: CRUMPLE_MUTATIONS, else `fallback`.
int MutationCases(int fallback);

/// Hands `cases` mutations of the seeds to `reader`. A reader that throws fails the current test with the case.
MutationRun RunMutations(uint64_t seed, const std::vector<std::string>& seeds, int cases,
                         const std::function<void(const std::string&)>& reader);

}  // namespace testing_support
