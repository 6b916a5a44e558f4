/*
 * Hands out slots in the generation table, reusing those of destroyed objects.
 */
#include "engine/core/ref.h"

namespace engine {

static std::vector<uint32_t>& FreeSlots() {
    // Never freed, so objects destroyed during static destruction can still return their slots.
    static std::vector<uint32_t>& free = *new std::vector<uint32_t>;
    return free;
}

Tracked::Tracked() {
    std::vector<uint32_t>& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(detail::trackedGenerations.size());
        detail::trackedGenerations.push_back(1);
    }
}

Tracked::~Tracked() {
    // The bump makes old handles stale before the slot is reused.
    ++detail::trackedGenerations[slot_];
    FreeSlots().push_back(slot_);
}

size_t Tracked::LiveCount() { return detail::trackedGenerations.size() - FreeSlots().size(); }

}  // namespace engine
