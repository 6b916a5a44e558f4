#pragma once

namespace playtest {

/// `apart`: a list of on-screen elements, each named by its object's name or by a path of names from it ("RewardFine/
/// Panel/Title"), of which the shown ones (two at least) must not overlap one another on the screen. A hidden element
/// overlaps nothing. While the showroom is open the report's `showroom` tells how many of its pictures are still
/// stand-ins.
void AddLayoutSteps();

}  // namespace playtest
