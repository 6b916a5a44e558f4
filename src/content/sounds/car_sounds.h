#pragma once

// The car's sound events, all synthesised, and the paths the driving rig's emitters play them by.

#include <string>
#include <string_view>
#include <vector>

namespace content {

namespace SoundPaths {
inline constexpr std::string_view kTransmission = "event:/car/transmission";
inline constexpr std::string_view kTurbo = "event:/car/turbo";
inline constexpr std::string_view kTurboFlutter = "event:/car/turbo_flutter";
inline constexpr std::string_view kBlow = "event:/car/backfire";
inline constexpr std::string_view kSkid = "event:/car/skid";
inline constexpr std::string_view kDirt = "event:/car/dirt";
inline constexpr std::string_view kMud = "event:/car/mud";
inline constexpr std::string_view kWater = "event:/car/water";
inline constexpr std::string_view kTireSpeed = "event:/car/tire_speed";
inline constexpr std::string_view kCrash = "event:/car/crash/normal";
inline constexpr std::string_view kCrashFast = "event:/car/crash/fast";
inline constexpr std::string_view kCrashSlow = "event:/car/crash/slow";
inline constexpr std::string_view kCrashSuspension = "event:/car/crash/suspension";
inline constexpr std::string_view kCrashSmash = "event:/car/crash/smash";
inline constexpr std::string_view kSuspension = "event:/car/suspension";
inline constexpr std::string_view kSuspensionTire = "event:/car/suspension_tire";
inline constexpr std::string_view kGlass = "event:/car/glass";
inline constexpr std::string_view kClick = "event:/ui/click";
inline constexpr std::string_view kGnome = "event:/world/gnome";
inline constexpr std::string_view kPhoto = "event:/world/photo";
inline constexpr std::string_view kFinish = "event:/world/finish";
inline constexpr std::string_view kBotExplode = "event:/world/bot_explode";
inline constexpr std::string_view kCoDriver = "event:/car/co_driver";
inline constexpr std::string_view kSiren = "event:/car/siren";
inline constexpr std::string_view kTankShoot = "event:/car/tank_shoot";
}  // namespace SoundPaths

/// The engine kinds, in the order of a car record's engine-sound variant.
const std::vector<std::string>& EngineKinds();
/// "event:/car/engine/<kind>" and "event:/car/limiter/<kind>".
std::string EnginePath(std::string_view kind);
std::string LimiterPath(std::string_view kind);

/// The bus every car sound is mixed in; it follows the game's pitch (slow motion, pause).
inline constexpr std::string_view kCarBus = "bus:/New Port/Car";
/// Menu sounds, which keep their pitch whatever the game's speed.
inline constexpr std::string_view kNoPitchBus = "bus:/New Port/NoPitch";

/// Registers every car sound event.
void RegisterCarSounds();

}  // namespace content
