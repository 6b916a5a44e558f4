#pragma once

namespace content {

/// The framework's message box ("WarningPanel"), its loading line ("ServiceMessage") and the no-connection picture
/// ("Nointernet"), in the screen kit's look.
void RegisterFrameworkPanels();

}  // namespace content
