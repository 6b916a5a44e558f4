#pragma once

namespace engine {
class Object;
class Text;
}  // namespace engine
class ArenaController;
class ArenaWinPanelView;
class DamageCalculator;

namespace content {

struct ArenaHud {
    engine::Text& killed;
    engine::Text& damage;
    engine::Text& clock;
    ArenaWinPanelView& winPanel;
};

/// The arena's own screen over the driving HUD: the kill and damage counters, the time match's clock, the start
/// countdown and the result panel. It stays up while the driving HUD hides through the countdown.
ArenaHud BuildArenaHud(ArenaController& arena, DamageCalculator& tally);

}  // namespace content
