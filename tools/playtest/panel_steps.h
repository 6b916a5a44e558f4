#pragma once

namespace playtest {

/// The framework's overlays: `framework_panel` opens one of them as the game would ("warning", "try_later",
/// "please_wait", "no_connection", "update", "quit", "service_message", "canvas" (a code-built tool window), or "close"
/// for the current box), and `language` switches the game's language by its English name ("russian").
void AddPanelSteps();

}  // namespace playtest
