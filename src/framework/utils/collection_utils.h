#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/random.h"
#include "engine/scene/transform.h"

namespace framework {

/// Random picks, shuffles and copies over lists, drawing from the engine's global generator (integers exclude the
/// top, floats include both ends), so a seeded run repeats its picks.
namespace Utils {
template <class T>
const T& GetRandomElement(const std::vector<T>& list) {
    return list.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size()))));
}

/// An index whose element passes, scanning from a random start and wrapping; the start itself when none passes.
template <class T, class Predicate>
int GetRandomIndex(const std::vector<T>& list, Predicate&& predicate) {
    if (list.empty()) throw std::invalid_argument("Get Random Element from empty list");
    int count = static_cast<int>(list.size());
    int start = engine::Random::Range(0, count);
    int at = start;
    do {
        if (predicate(list[static_cast<size_t>(at)])) return at;
        at = (at + 1) % count;
    } while (at != start);
    return start;
}

template <class T, class Predicate>
const T& GetRandomElement(const std::vector<T>& list, Predicate&& predicate) {
    return list[static_cast<size_t>(GetRandomIndex(list, std::forward<Predicate>(predicate)))];
}

/// The first child of `container`, scanning from a random one and wrapping, for which `select` gives something; the
/// selector's empty result (none) when no child does or there are none.
template <class Selector>
auto GetRandomElement(const engine::Transform& container, Selector&& select) {
    using Result = decltype(select(container.Child(0)));
    int count = container.ChildCount();
    if (count == 0) return Result{};
    int start = engine::Random::Range(0, count);
    for (int step = 0; step < count; ++step)
        if (Result found = select(container.Child((start + step) % count))) return found;
    return Result{};
}

/// One of the enumeration's named values, each as likely.
template <class E>
requires std::is_enum_v<E> E GetRandomEnum() {
    std::vector<E> members;
    for (int i = 0; i < engine::detail::kEnumNameRange; ++i)
        if (!engine::EnumName(static_cast<E>(i)).empty()) members.push_back(static_cast<E>(i));
    return GetRandomElement(members);
}

inline bool RandomBool() { return engine::Random::Value() > 0.5f; }

/// Fisher-Yates from the back; every pass draws, the last one too.
template <class T>
void ShuffleThis(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    if (n < 2) return;
    for (int i = n; i >= 1; --i)
        std::swap(list[static_cast<size_t>(i - 1)], list[static_cast<size_t>(engine::Random::Range(0, i))]);
}

template <class T>
std::vector<T> Shuffle(std::vector<T> list) {
    ShuffleThis(list);
    return list;
}

/// With `create_copy`, a shuffled copy, `list` left as it was; without, `list` itself is shuffled (and its order
/// returned).
template <class T>
std::vector<T> Shuffle(std::vector<T>& list, bool create_copy) {
    if (create_copy) return Shuffle(std::vector<T>(list));
    ShuffleThis(list);
    return list;
}

template <class T>
std::vector<T> CopyArray(const std::vector<T>& array) {
    return array;
}

template <class Collection>
auto CopyList(const Collection& collection) {
    return std::vector<typename Collection::value_type>(std::begin(collection), std::end(collection));
}

template <class T>
std::vector<T> CopyAndAddToEnd(const std::vector<T>& list, T element) {
    std::vector<T> copy = list;
    copy.push_back(std::move(element));
    return copy;
}

/// A copy without the element at `index`; an index outside the list gives a plain copy.
template <class T>
std::vector<T> CopyAndRemoveAt(const std::vector<T>& list, int index) {
    std::vector<T> copy = list;
    if (index >= 0 && index < static_cast<int>(copy.size())) copy.erase(copy.begin() + index);
    return copy;
}
}  // namespace Utils

namespace ArrayExtensions {
/// Every element back to its type's default: zero, false or none.
template <class T>
void ResetArray(std::vector<T>& array) {
    std::fill(array.begin(), array.end(), T{});
}
}  // namespace ArrayExtensions

/// A choice by weight: index i comes with probability weights[i] / sum.
namespace WeightedRandom {
/// Cumulative, normalised weights.
std::vector<float> CalcLookups(const std::vector<float>& weights);
/// The index whose cumulative weight first reaches `needle`, by halving search.
int BinarySearch(const std::vector<float>& lookups, float needle);
/// -1 for an empty table.
int PrecalculatedRandomW(const std::vector<float>& lookups);
int RandomW(const std::vector<float>& weights);
}  // namespace WeightedRandom

/// Shuffles with a generator of their own, seeded differently in every run.
namespace EnumerableExtensions {
/// A new random order on every call.
template <class T>
std::vector<T> Randomize(std::vector<T> source);
/// The shuffled source without the elements equal to `doLast`, then `doLast` once.
template <class T>
std::vector<T> Randomize(const std::vector<T>& source, const T& doLast);
/// The shuffled distinct elements not in `doLast`, then `doLast` as it stands.
template <class T>
std::vector<T> RandomizeExcept(const std::vector<T>& source, const std::vector<T>& doLast);
template <class T>
std::deque<T> ToQueue(const std::vector<T>& source) {
    return std::deque<T>(source.begin(), source.end());
}
/// The first element whose hash equals that of `item`; -1 when none.
template <class T>
int GetIndex(const std::vector<T>& source, const T& item) {
    size_t wanted = std::hash<T>{}(item);
    for (size_t i = 0; i < source.size(); ++i)
        if (std::hash<T>{}(source[i]) == wanted) return static_cast<int>(i);
    return -1;
}

/// A draw in [min, maxExclusive) from the shuffles' own generator.
int Draw(int min, int maxExclusive);

template <class T>
std::vector<T> Randomize(std::vector<T> source) {
    for (size_t i = 0; i < source.size(); ++i) {
        size_t j = static_cast<size_t>(Draw(static_cast<int>(i), static_cast<int>(source.size())));
        std::swap(source[i], source[j]);
    }
    return source;
}

template <class T>
std::vector<T> Randomize(const std::vector<T>& source, const T& doLast) {
    std::vector<T> result;
    for (T& element : Randomize(source))
        if (!(element == doLast)) result.push_back(std::move(element));
    result.push_back(doLast);
    return result;
}

template <class T>
std::vector<T> RandomizeExcept(const std::vector<T>& source, const std::vector<T>& doLast) {
    auto contains = [](const std::vector<T>& list, const T& value) {
        for (const T& element : list)
            if (element == value) return true;
        return false;
    };
    std::vector<T> result;
    for (T& element : Randomize(source))
        if (!contains(doLast, element) && !contains(result, element)) result.push_back(std::move(element));
    result.insert(result.end(), doLast.begin(), doLast.end());
    return result;
}
}  // namespace EnumerableExtensions

}  // namespace framework
