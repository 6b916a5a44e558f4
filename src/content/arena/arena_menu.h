#pragma once

namespace engine {
class Object;
}
class menuController;

namespace content::menu {

/// The arena's entry on the main menu's start page, below free drive (hidden while the remote settings keep the
/// arena off), and the mode selection it opens: match mode, bot count and bot models, and the play button.
void AddArenaEntry(engine::Object& screen, menuController& menu);

}  // namespace content::menu
