#include "game/shell/menu/exit_game_popup.h"

#include "engine/core/log.h"
#include "engine/os/app_events.h"
#include "engine/scene/object.h"

bool ExitGamePopup::IsOpen() const { return Owner().ActiveSelf(); }

void ExitGamePopup::Show() { Owner().SetActive(true); }

void ExitGamePopup::Hide() { Owner().SetActive(false); }

void ExitGamePopup::Quit() {
    engine::Log::Info("[ExitGamePopup] The player leaves the game.");
    engine::AppEvents::RequestQuit();
}
