/*
 * Keeps copies of the last inputs and compares new ones with them byte by byte.
 */
#include "game/softbody/net/input_memo.h"

#include <cstring>

static_assert(sizeof(engine::Vec3) == 3 * sizeof(float), "positions are compared as packed floats");

namespace {

template <typename T>
bool SameBits(std::span<const T> a, const std::vector<T>& b) {
    // Empty spans skip `memcmp`, whose pointers must not be null even for zero bytes.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

bool InputMemo::Matches(std::span<const engine::Vec3> positions, std::span<const float> settings) const {
    // Without the flag, empty inputs would match a memo that remembers nothing.
    return remembered_ && SameBits(settings, settings_) && SameBits(positions, positions_);
}

void InputMemo::Remember(std::span<const engine::Vec3> positions, std::span<const float> settings) {
    positions_.assign(positions.begin(), positions.end());
    settings_.assign(settings.begin(), settings.end());
    remembered_ = true;
}
