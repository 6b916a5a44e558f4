/*
 * Decides per channel whether info lines are written and puts the channel's tag before every line.
 * A small table holds a forced state for each channel, and IsEnabled reads it first, turning to
 * the settings or the build kind only when nothing is forced. Both Log overloads ask IsEnabled,
 * while warnings, errors and exceptions go straight to the engine log.
 */
#include "framework/core/channel_log.h"

#include <algorithm>
#include <array>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "framework/core/catched_exception.h"
#include "framework/core/tarvo_settings.h"

namespace framework::TarvoDebugExtensions {

static constexpr int kChannelSlots = 8;
// Value-initialised to zeros, which is FollowDefault, so no channel starts out forced.
static std::array<ChannelState, kChannelSlots> debugMode{};

#ifdef NDEBUG
static constexpr bool kDevelopmentBuild = false;
#else
static constexpr bool kDevelopmentBuild = true;
#endif

// The highest channel is 7, so each has its own slot among 8; the modulo keeps an undeclared value
// inside the array, 9 landing on slot 1. A new channel numbered 8 or more would share a slot
// unless kChannelSlots grows.
static ChannelState& Slot(TarvoDebug channel) { return debugMode[static_cast<size_t>(channel) % kChannelSlots]; }

bool IsEnabled(TarvoDebug channel) {
    switch (Slot(channel)) {
        case ChannelState::ForcedOn:
            return true;
        case ChannelState::ForcedOff:
            return false;
        case ChannelState::FollowDefault:
            break;
    }
    switch (channel) {
        case TarvoDebug::Audio:
            return TarvoSettings::Settings().audio_controller_debug;
        case TarvoDebug::SceneLoader:
            return TarvoSettings::Settings().scene_loader_debug;
        case TarvoDebug::Analytics:
            return false;  // follows an editor preference, so never in the game
        default:
            return kDevelopmentBuild;
    }
}

std::string GetTag(TarvoDebug channel) { return fmt::format("Tarvo {} ► ", engine::EnumName(channel)); }

void Log(TarvoDebug channel, std::string_view message) {
    if (IsEnabled(channel)) engine::Log::Info(GetTag(channel) + std::string(message));
}

void Log(TarvoDebug channel, std::string_view senderClass, std::string_view message) {
    if (IsEnabled(channel)) engine::Log::Info(fmt::format("{}{}{}", GetTag(channel), senderClass, message));
}

void Warning(TarvoDebug channel, std::string_view message) {
    engine::Log::Warning(GetTag(channel) + std::string(message));
}

void Error(TarvoDebug channel, std::string_view message) { engine::Log::Error(GetTag(channel) + std::string(message)); }

void Exception(TarvoDebug channel, std::string_view message, const std::exception& e) {
    // Tag and message together form the prefix, so the exception's type and text follow the
    // message on the same line.
    CatchedException::Log(GetTag(channel) + std::string(message), e);
}

void SetEnabled(TarvoDebug channel, bool on) { Slot(channel) = on ? ChannelState::ForcedOn : ChannelState::ForcedOff; }

void SetAllFromToggle(bool on) { debugMode.fill(on ? ChannelState::ForcedOn : ChannelState::FollowDefault); }

// Reads the Game slot alone, so SetEnabled on that channel changes the answer too.
bool DebugToggleOn() { return Slot(TarvoDebug::Game) == ChannelState::ForcedOn; }

void Reset() { debugMode.fill(ChannelState::FollowDefault); }

}  // namespace framework::TarvoDebugExtensions
