/*
 * Hooks up the click handler in OnCreate; an object without a Button is left alone, and `_action`
 * is read at each click.
 */
#include "game/services/first_session/send_first_session_event_on_button_click.h"

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "game/services/game_analytics.h"

void SendFirstSessionEventOnButtonClick::OnCreate() {
    if (engine::Button* button = Owner().Get<engine::Button>())
        button->onClick.Add(this, [this] { GameAnalytics::SendFirstSessionEvent(_action); });
}
