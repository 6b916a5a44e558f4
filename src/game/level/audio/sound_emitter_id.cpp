/*
 * Looks a sound id's name up in a table indexed by the id's number.
 */
#include "game/level/audio/sound_emitter_id.h"

std::string_view NameOf(SoundEmitterId id) {
    // The order must follow the enum: CrashFast is 10, the eleventh entry. A missing last name
    // would compile and read as empty.
    static constexpr std::array<std::string_view, kSoundEmitterIdCount> kNames = {
        "Engine",     "Transmission",   "Skid",      "Dirt",       "Water",     "Turbo",           "Blow",
        "Limiter",    "TurboFlutter",   "Crash",     "CrashFast",  "CrashSlow", "CrashSuspension", "CrashSmash",
        "Suspension", "SuspensionTire", "TireSpeed", "Rain",       "Thunder",   "Siren",           "CoDriver",
        "Gnome",      "MenuClick",      "Mud",       "BotExplode", "Finish",    "Glass",           "Photo",
        "TankShoot"};
    auto index = static_cast<int>(id);
    return index >= 0 && index < kSoundEmitterIdCount ? kNames[static_cast<size_t>(index)] : "Unknown";
}
