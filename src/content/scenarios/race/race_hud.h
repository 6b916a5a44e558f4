#pragma once

namespace engine {
class Object;
}

namespace content::race {

/// Fills the HUD's race views, which every driving HUD has built empty: the lead race's two clocks under the top
/// edge (the player's in the accent colour, the rival's in red), and hands the race the results' banners.
void BuildRaceViews(engine::Object& hud);

}  // namespace content::race
