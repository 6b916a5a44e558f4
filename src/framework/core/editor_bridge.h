#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/device.h"

namespace framework {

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
/// The phone system the game takes its platform settings for.
inline std::string GetTargetPlatform() { return engine::Device::IsIos() ? "iOS" : "Android"; }
}  // namespace EditorBridge

}  // namespace framework
