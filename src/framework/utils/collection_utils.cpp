/*
 * Picks an index by weight in two stages, turning the weights into a rising table and then
 * searching it for a random number, and supplies the draws for the header's shuffles. A table can
 * be kept and reused for many picks while its weights stay the same.
 */
#include "framework/utils/collection_utils.h"

#include <random>

namespace framework {

namespace WeightedRandom {
std::vector<float> CalcLookups(const std::vector<float>& weights) {
    float sum = 0;
    for (float weight : weights) sum += weight;
    std::vector<float> lookups(weights.size());
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights 1, 1, 2 give 0.25, 0.5, 1, so each entry's share is its distance from the one
        // before.
        running = weights[i] / sum + running;
        lookups[i] = running;
    }
    return lookups;
}

int BinarySearch(const std::vector<float>& lookups, float needle) {
    if (lookups.size() < 2) return 0;
    int low = 0, high = static_cast<int>(lookups.size()) - 1, middle = 0;
    while (low < high) {
        middle = (low + high) / 2;
        float probe = lookups[static_cast<size_t>(middle)];
        if (probe < needle)
            low = middle + 1;
        else if (probe > needle)
            high = middle - 1;
        else
            return middle;  // equal, or not a number
    }
    if (low == high) {
        int found = lookups[static_cast<size_t>(low)] >= needle ? low : low + 1;
        // A draw of exactly 1 above a last entry rounded just under it stays on the last index.
        return std::min(found, static_cast<int>(lookups.size()) - 1);
    }
    // The range emptied because the probe at its lower end was already above the needle: with
    // 0.25, 1 and a needle of 0.1, index 0 is the answer.
    return middle;
}

int PrecalculatedRandomW(const std::vector<float>& lookups) {
    if (lookups.empty()) return -1;
    return BinarySearch(lookups, engine::Random::Value());
}

int RandomW(const std::vector<float>& weights) { return PrecalculatedRandomW(CalcLookups(weights)); }
}  // namespace WeightedRandom

namespace EnumerableExtensions {
int Draw(int min, int maxExclusive) {
    static std::mt19937 generator{std::random_device{}()};
    // The distribution includes both its ends, hence the minus one; min must be below
    // maxExclusive.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator);
}
}  // namespace EnumerableExtensions

}  // namespace framework
