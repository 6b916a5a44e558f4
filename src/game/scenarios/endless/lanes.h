#pragma once

#include <array>

namespace EndlesRoad {

/// metres: the X of the endless road's lane centres, left to right; a segment is 3 m a lane wide
inline constexpr std::array<float, 3> kLaneX{-3, 0, 3};

}  // namespace EndlesRoad
