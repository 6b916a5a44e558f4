#pragma once

namespace engine {

/// The operating system's say in the game's life: a termination signal or a closed window ends it through its quit
/// (every component hears `OnAppQuit` once, and settings are saved by whoever listens), and focus and pause changes
/// reach the components once per change. The main loop asks `Running` every frame and calls `Quit` when it ends.
namespace AppEvents {

/// Catches SIGTERM and SIGINT; a second one, while the game is already quitting, ends it at once.
void InstallSignalHandlers();
/// Asks the game to end at the end of this frame (the window was closed).
void RequestQuit();
/// False once a quit was asked for, by a signal or `RequestQuit`.
bool Running();
/// Sends the quit to every component; only the first call does anything.
void Quit();
/// Relays a change of focus (or of being paused in the background); the same value twice in a row is sent once.
void SetFocus(bool focused);
void SetPaused(bool paused);
/// Back to a running, focused, unpaused state (tests).
void Reset();

}  // namespace AppEvents

}  // namespace engine
