#pragma once

namespace playtest {

/// The framework's overlays: `framework_panel` opens one of them as the game would ("warning", "try_later",
/// "please_wait", "no_connection", "update", "quit", "service_message", "canvas" (a code-built tool window), "fps" (the
/// frame-rate overlay), "no_network" and "wifi" (the network wait without a network, and on mobile data with Wi-Fi only
/// chosen), or "close" for the current box), and `language` switches the game's language by its English name
/// ("russian").
void AddPanelSteps();

}  // namespace playtest
