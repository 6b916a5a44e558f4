#pragma once

/// The three items a strip of the paint shop shows (decal pictures, fonts, rims, tyres): the one before the
/// current one, the current one and the one after, wrapping round at both ends.
struct StripItems {
    int previous = -1, current = -1, next = -1;  ///< all -1 for an empty list
};

/// The strip around `current` of `count` items; a current index out of range is taken as the nearest end.
StripItems StripAround(int current, int count);
/// One on from `index`: past the last (or from beyond it) back to the first.
int StepForward(int index, int count);
/// One back from `index`: before the first (or from below it) round to the last.
int StepBack(int index, int count);
