#pragma once

// Which cars the player may drive: the unlock rule of a car's unlock type, and the remote gate that hides the
// newest cars until a remote switch opens them.

#include <deque>

struct CarData;
struct PlayerProgress;
class carsData;

class CarUnlockResolver {
public:
    /// Free cars, and cars of any type but RewardedAd, are unlocked; a RewardedAd car once its identifier is listed.
    static bool IsCarUnlocked(const CarData& carData, const std::deque<int>& unlockedCars);
};

class RemoteGatedCars {
public:
    static constexpr int NewCars130[] = {78, 79, 81};

    static bool IsGated(int carId);
    /// Whether a car may be shown: ungated cars always; gated ones not without a save, else when the remote switch
    /// is on or the player owns them.
    static bool IsAvailable(int carId, const PlayerProgress* progress, const carsData* catalogue);
    /// The player has unlocked the car, or it is of an unlock type that needs nothing. False without a catalogue;
    /// a car the catalogue lacks throws, as in `carsData::GetCarData`.
    static bool IsOwned(int carId, const PlayerProgress& progress, const carsData* catalogue);
};
