/*
 * A tap only raises a static event with the car type; the colour changes when the arena controller
 * answers with its new list, so a refused tap leaves the button as it was.
 */
#include "game/arena/hud/player_panel_car_button.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/arena/match/arena_controller.h"

void PlayerPanelCarButton::OnCreate() {
    Listen(ArenaController::OnChangeBotToSpawnStatic, &PlayerPanelCarButton::UpfateUI);
    if (!_button) _button = Owner().Get<engine::Button>();
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, [this] { OnClick.Raise(_carType); });
}

void PlayerPanelCarButton::UpfateUI(const std::vector<CarType>& types) {
    const bool chosen = std::find(types.begin(), types.end(), _carType) != types.end();
    if (engine::Image* image = _image.Get()) image->color = chosen ? kChosen : kNotChosen;
}
