#pragma once

namespace content {

/// "MainMenu": the title over the lit showroom car, free drive through a map and a spawn picker, and quitting.
void RegisterMainMenu();

}  // namespace content
