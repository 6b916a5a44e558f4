#pragma once

namespace playtest {

/// `apart`: a list of on-screen elements, each named by its object's name or by a path of names from it ("RewardFine/
/// Panel/Title"), of which the shown ones (two at least) must not overlap one another on the screen. A hidden element
/// overlaps nothing.
void AddLayoutSteps();

}  // namespace playtest
