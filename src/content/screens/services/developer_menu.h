#pragma once

namespace content {

/// The templates of the developer menu's access gate and of the menu itself.
void RegisterDeveloperMenu();
/// The run's crash settings, a line of the developer menu; once a run, with the game's services.
void AddCrashSettingsToDeveloperMenu();

}  // namespace content
