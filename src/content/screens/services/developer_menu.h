#pragma once

namespace content {

/// The templates of the developer menu's access gate and of the menu itself.
void RegisterDeveloperMenu();

}  // namespace content
