#pragma once

namespace engine {
class Object;
}
class SevenDayRewardWindow;

namespace content::menu {

/// The daily reward's window over the menu: seven day cells (the last is the tank), the bar up to today, and
/// claim, skip-by-ad or the cooldown. It starts hidden.
SevenDayRewardWindow& SevenDayRewardView(engine::Object& screen);
/// The window on a canvas of its own, for screens without one: the resource the reward service loads.
void RegisterSevenDayRewardWindow();

}  // namespace content::menu
