#pragma once

namespace content {

/// The template "ExitGamePopup": a dimmed screen with the question whether to leave the game.
void RegisterExitGamePopup();

}  // namespace content
