/*
 * Wires the buttons of the quit question: yes asks the engine to quit, the other three only hide
 * the popup. Being open is nothing but the owner object's own active flag, so there is no second
 * state to keep in step.
 */
#include "game/shell/menu/exit_game_popup.h"

#include "engine/core/log.h"
#include "engine/os/app_events.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

void ExitGamePopup::OnCreate() {
    if (engine::Button* yes = _yesButton.Get()) yes->onClick.Add(this, [this] { Quit(); });
    for (engine::Ref<engine::Button>* hides : {&_noButton, &_closeButton, &_fadeButton})
        if (engine::Button* button = hides->Get()) button->onClick.Add(this, [this] { Hide(); });
}

bool ExitGamePopup::IsOpen() const { return Owner().ActiveSelf(); }

void ExitGamePopup::Show() { Owner().SetActive(true); }

void ExitGamePopup::Hide() { Owner().SetActive(false); }

void ExitGamePopup::Quit() {
    engine::Log::Info("[BackButton] Exit confirmed: quitting.");
    engine::AppEvents::RequestQuit();
}
