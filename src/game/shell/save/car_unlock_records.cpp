/*
 * Finds and updates per-car unlock and ad-cooldown entries by scanning for the first one with the
 * car's id. Cooldown deadlines are kept as text and pass through ParseInstant and FormatInstant.
 */
#include "game/shell/save/car_unlock_records.h"

CarRewardUnlockEntryData* CarRewardUnlockDataHolder::GetRewardUnlockData(int carId) {
    for (CarRewardUnlockEntryData& entry : unlockEntries)
        if (entry.carId == carId) return &entry;
    return nullptr;
}

CarUnlockProgressDataEntry* CarUnlockProgressDataHolder::GetUnlockProgressData(int carId) {
    for (CarUnlockProgressDataEntry& entry : UnlockEntries)
        if (entry.CarId == carId) return &entry;
    return nullptr;
}

CarUnlockProgressDataEntry& CarUnlockProgressDataHolder::AddUnlockProgressData(CarUnlockProgressDataEntry entry) {
    // Appending to a deque leaves references to its other elements valid, so entry pointers
    // obtained earlier survive this call.
    return UnlockEntries.emplace_back(entry);
}

bool CarAdCooldownDataHolder::TryGetCooldownDeadline(int carId, Instant& deadline) const {
    // Cleared first, so both failing paths leave the zero instant.
    deadline = Instant{};
    for (const CarAdCooldownDataEntry& entry : Entries) {
        if (entry.CarId != carId) continue;
        std::optional<Instant> read = ParseInstant(entry.DeadlineString);
        // An unreadable deadline ends the search; later entries of the same car are not tried.
        if (!read) return false;
        deadline = *read;
        return true;
    }
    return false;
}

void CarAdCooldownDataHolder::SetCooldownDeadline(int carId, const Instant& deadline) {
    for (CarAdCooldownDataEntry& entry : Entries) {
        if (entry.CarId == carId) {
            entry.DeadlineString = FormatInstant(deadline);
            return;
        }
    }
    Entries.push_back({.CarId = carId, .DeadlineString = FormatInstant(deadline)});
}
