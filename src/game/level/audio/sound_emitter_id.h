#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// Every sound the car audio controller plays, by the emitter the scene gives it.
enum class SoundEmitterId : int32_t {
    Engine = 0,
    Transmission = 1,
    Skid = 2,
    Dirt = 3,
    Water = 4,
    Turbo = 5,
    Blow = 6,
    Limiter = 7,
    TurboFlutter = 8,
    Crash = 9,
    CrashFast = 10,
    CrashSlow = 11,
    CrashSuspension = 12,
    CrashSmash = 13,
    Suspension = 14,
    SuspensionTire = 15,
    TireSpeed = 16,
    Rain = 17,
    Thunder = 18,
    Siren = 19,
    CoDriver = 20,
    Gnome = 21,
    MenuClick = 22,
    Mud = 23,
    BotExplode = 24,
    Finish = 25,
    Glass = 26,
    Photo = 27,
    TankShoot = 28,
};

inline constexpr int kSoundEmitterIdCount = 29;

/// The id's name as written above ("CrashFast").
std::string_view NameOf(SoundEmitterId id);
