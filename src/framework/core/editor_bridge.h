#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/device.h"
#include "engine/core/enum_names.h"

namespace framework {

/// The systems a build can run on; the store links and content folders differ by it.
enum class RuntimePlatform : int {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

/// The game's package name, which its store pages are found by.
inline constexpr std::string_view kApplicationIdentifier = "games.crumple.crash";

/// The one place framework code asks whether it runs inside an authoring tool. The game has none: every answer is
/// the running game's, and nothing is done on a tool's behalf, so callers do the work themselves.
namespace EditorBridge {
inline constexpr bool isEditor = false;
inline constexpr bool isPlaying = true;
inline bool GetBoolEditorPrefs(std::string_view, bool defValue) { return defValue; }
inline int GetIntEditorPrefs(std::string_view, int defValue) { return defValue; }
/// False: nothing was put off, run the work now.
inline bool DelayCallIfNotPlaying(const std::function<void()>&) { return false; }
inline bool DisplayDialog(std::string_view, std::string_view, std::string_view, std::string_view) { return false; }
/// The platform this build presents itself as: the phone system it takes its settings for.
inline RuntimePlatform RunningPlatform() {
    return engine::Device::IsIos() ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;
}
inline std::string GetTargetPlatform() { return engine::Device::IsIos() ? "iOS" : "Android"; }
/// The game's own identifier in the stores, the same on every platform.
inline std::string GetApplicationBundle(RuntimePlatform) { return std::string(kApplicationIdentifier); }
}  // namespace EditorBridge

}  // namespace framework
