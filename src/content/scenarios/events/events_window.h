#pragma once

namespace engine {
class Object;
}
class menuController;

namespace content::events {

/// The main menu's way into the time-limited events: a button under the menu's column that opens the events window,
/// with the prestart screen that follows a card. `screen` is the menu's canvas.
void AddEventsWindow(engine::Object& screen, menuController& menu);

/// Registers the event card's template.
void RegisterEventsWindow();

}  // namespace content::events
