/*
 * Steps through a list that wraps round, giving -1 when it is empty.
 */
#include "game/garage/paint/item_strip.h"

#include <algorithm>

StripItems StripAround(int current, int count) {
    if (count <= 0) return {};
    int at = std::clamp(current, 0, count - 1);
    return {StepBack(at, count), at, StepForward(at, count)};
}

int StepForward(int index, int count) {
    if (count <= 0) return -1;
    // With count 5, index 2 gives 3, 4 and 9 give 0, and -3 gives 0.
    return index >= count - 1 ? 0 : std::max(index + 1, 0);
}

int StepBack(int index, int count) {
    if (count <= 0) return -1;
    return index <= 0 ? count - 1 : std::min(index - 1, count - 1);
}
