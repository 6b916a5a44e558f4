#pragma once

namespace playtest {

/// The `settings` report: what the player's settings have put on the running game, read from the objects they act
/// on: the master volume, the performance mode, the HUD's reference width and the language.
void AddSettingsFields();

}  // namespace playtest
