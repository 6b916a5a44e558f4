#pragma once

// Which cars the player may drive: the unlock rule of a car's unlock type, and the remote gate that hides the
// newest cars until a remote switch opens them.

#include <deque>
#include <memory>
#include <vector>

struct CarData;
struct CarSpawnSettingsData;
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

class UnifiedSpawnRule {
public:
    /// With the rule's switch on, the default car becomes free and every other free car one that a rewarded ad
    /// unlocks; cars of other unlock types keep theirs. With it off the catalogue's authored types stand.
    static void Apply(const CarSpawnSettingsData& settings, const std::vector<std::shared_ptr<CarData>>& cars);
    /// The car a map start drives: from the main menu the rule's default car while the rule is on, else the map's;
    /// from the pause menu the car being driven.
    static int CarToStart(bool fromMainMenu, const CarSpawnSettingsData* settings, int mapCar, int drivenCar);
};
