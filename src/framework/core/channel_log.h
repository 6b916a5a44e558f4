#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace framework {

/// The framework's log channels. 5 is unused but keeps its slot.
enum class TarvoDebug : int {
    Game = 0,
    ADS = 1,
    Audio = 2,
    Analytics = 3,
    AssetBundles = 4,
    SceneLoader = 6,
    Localization = 7
};

/// Logging by channel: info lines only while the channel is enabled, warnings and errors always. A line begins with
/// the channel's tag, "Tarvo <channel> ► ".
namespace TarvoDebugExtensions {
/// A forced state for one channel; `FollowDefault` returns it to its rule (a settings flag or the build kind).
enum class ChannelState : unsigned char { FollowDefault = 0, ForcedOn = 1, ForcedOff = 2 };

bool IsEnabled(TarvoDebug channel);
std::string GetTag(TarvoDebug channel);
void Log(TarvoDebug channel, std::string_view message);
/// Tag, then the class name of the sender, then the message, with nothing in between.
void Log(TarvoDebug channel, std::string_view senderClass, std::string_view message);
void Warning(TarvoDebug channel, std::string_view message);
void Error(TarvoDebug channel, std::string_view message);
/// A caught exception, logged with the tag and `message` as its prefix.
void Exception(TarvoDebug channel, std::string_view message, const std::exception& e);
void SetEnabled(TarvoDebug channel, bool on);
/// What the hidden menu's "Debug Tarvo" toggle does: on forces every channel on, off returns every channel to its rule.
void SetAllFromToggle(bool on);
/// Whether that toggle shows on: the Game channel is forced on (as the toggle leaves it).
bool DebugToggleOn();
/// Every channel back to its rule, as at process start.
void Reset();
}  // namespace TarvoDebugExtensions

}  // namespace framework
