/*
 * Reduces the screen's opening and its ways of closing to one analytics event made of an action,
 * the event's name and an outcome. Opening has no outcome yet and sends the text "null", while a
 * close sends "play", "reward" or "exit" to tell how the player left.
 */
#include "game/services/tle_pre_start_window_analytics.h"

#include "game/services/game_analytics.h"
#include "game/shell/events/time_limeted_events_prestart_screen.h"

using Action = GameAnalytics::TlePreStartScreenAction;

void TlePreStartWindowAnalytics::OnPreStartWindowOpened(std::string_view tleName) {
    GameAnalytics::SendTlePreStartScreenEvent(Action::show, tleName, "null");
}

void TlePreStartWindowAnalytics::OnPreStartWindowClosedByCarSelection(std::string_view tleName,
                                                                      CarSelectedType carSelectedType) {
    // There is no default case, so a new kind of selection needs a case of its own here, or
    // closing the screen with it goes unreported.
    switch (carSelectedType) {
        case CarSelectedType::unlocked:
            GameAnalytics::SendTlePreStartScreenEvent(Action::close, tleName, "play");
            break;
        case CarSelectedType::openedByReward:
            GameAnalytics::SendTlePreStartScreenEvent(Action::close, tleName, "reward");
            break;
    }
}

void TlePreStartWindowAnalytics::OnPreStartWindowClosedBackButton(std::string_view tleName) {
    GameAnalytics::SendTlePreStartScreenEvent(Action::close, tleName, "exit");
}
