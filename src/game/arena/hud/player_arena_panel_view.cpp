/*
 * Turns the panel's controls into calls on the arena controller. A drop-down choice arrives as an
 * index, is read back as the option's text and parsed into a bot count; the mode and start methods
 * forward directly. The controller ignores a mode change or a second start while a match is
 * running.
 */
#include "game/arena/hud/player_arena_panel_view.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/dropdown.h"
#include "game/arena/match/arena_controller.h"

void PlayerArenaPanelView::OnCreate() {
    if (engine::Dropdown* list = _dropdown.Get())
        Listen(*list, list->onValueChanged, &PlayerArenaPanelView::SetBotCount);
}

void PlayerArenaPanelView::SetBotCount(int index) {
    engine::Dropdown* list = _dropdown.Get();
    ArenaController* arena = _arena.Get();
    if (!list || !arena) return;
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(list->options.size())) {
        engine::Log::Warning("[PlayerArenaPanelView] No bot count at option {}", index);
        return;
    }
    const std::string& text = list->options[static_cast<size_t>(index)];
    int count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be a number: "5" passes, while "5 bots" stops at the space and an empty
    // option fails to parse. Either way the arena keeps its former count.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("[PlayerArenaPanelView] The option \"{}\" is no bot count", text);
        return;
    }
    arena->SetInitialBotCount(count);
}

void PlayerArenaPanelView::SetDeathMatchMode() {
    if (ArenaController* arena = _arena.Get()) arena->SetMatchMode(MatchMode::DeathMatch);
}
void PlayerArenaPanelView::SetEndlessMode() {
    if (ArenaController* arena = _arena.Get()) arena->SetMatchMode(MatchMode::Endless);
}
void PlayerArenaPanelView::SetTimeMode() {
    if (ArenaController* arena = _arena.Get()) arena->SetMatchMode(MatchMode::TimeMatch);
}

void PlayerArenaPanelView::StartMatch() {
    // The panel is hidden even when there is no arena to start.
    if (ArenaController* arena = _arena.Get()) arena->StartMatch();
    if (engine::Object* root = _root.Get()) root->SetActive(false);
}
