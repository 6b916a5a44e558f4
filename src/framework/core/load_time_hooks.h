#pragma once

namespace framework {

/// Installs the framework's load-time hooks, in this order: the language start-up (the start language becomes
/// ready and its table is queued), the scene loader's leaving of the boot scene for the first scene, and the pause
/// manager's following of the app's own pause. Each asks the start-up switch first. The game's boot calls this once,
/// before the first scene starts.
void InstallLoadTimeHooks();

}  // namespace framework
