/*
 * Lengthens the per-car slot list; a zero or negative length changes nothing.
 */
#include "game/shell/save/settings_data.h"

void SlotsConfigData::EnsureSlotsCapacity(int requiredLength) {
    if (requiredLength > static_cast<int>(slots.size())) slots.resize(static_cast<size_t>(requiredLength), 0);
}
