#include "game/hud/views/try_again_button.h"

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "game/level/reset_button.h"
#include "game/shell/boot/time_manager.h"

// Once, at the start: however often the panel shows and hides, a tap respawns once.
void TryAgainButton::OnStart() {
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, &TryAgainButton::Respawn);
}

void TryAgainButton::Respawn() {
    TimeManager::SetTimeScale(1);
    if (engine::Object* panel = _timesUpPanel.Get()) panel->SetActive(false);
    if (resetButton* hub = resetButton::instance.Get()) hub->reset(resetButton::InterstitialSource::none, false);
}
