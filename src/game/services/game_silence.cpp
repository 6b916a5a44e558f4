/*
 * Keeps one bit per reason in a shared mask and mutes the master audio bus while any bit is set.
 */
#include "game/services/game_silence.h"

#include "engine/audio/audio_bus.h"

namespace GameSilence {

namespace {
unsigned held = 0;  ///< one bit per reason
unsigned Bit(Reason reason) { return 1u << static_cast<int>(reason); }
}  // namespace

void Set(Reason reason, bool holds) {
    // Reasons are not counted: one clear releases a reason that was set twice.
    held = holds ? held | Bit(reason) : held & ~Bit(reason);
    engine::AudioBus::Master().muted = held != 0;
}

bool Holds(Reason reason) { return (held & Bit(reason)) != 0; }

void Reset() {
    held = 0;
    engine::AudioBus::Master().muted = false;
}

}  // namespace GameSilence
