#include "game/services/first_session/send_first_session_event_on_dropdown.h"

#include "game/services/game_analytics.h"

void SendFirstSessionEventOnDropdown::OnCreate() {
    engine::Dropdown* dropdown = _dropdown.Get();
    if (!dropdown) return;
    dropdown->onClick.Add(this, [this] { GameAnalytics::SendFirstSessionEvent(_dropdownClickActionName); });
    dropdown->onValueChanged.Add(this, &SendFirstSessionEventOnDropdown::Chosen);
}

void SendFirstSessionEventOnDropdown::Chosen(int option) {
    // A change made from code (a language change re-texting the list, a preset filling it) is not the player's.
    engine::Dropdown* dropdown = _dropdown.Get();
    if (!dropdown || !dropdown->Expanded()) return;
    if (option >= 0 && option < static_cast<int>(_dropdownOptions.size()))
        GameAnalytics::SendFirstSessionEvent(_dropdownOptions[static_cast<size_t>(option)].ActionName);
}
