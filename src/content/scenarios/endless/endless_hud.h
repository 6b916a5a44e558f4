#pragma once

class GameplayUiHolder;

namespace content {

/// Fills the driving HUD's views of the endless road, which the HUD builds empty and hidden: the clock with its
/// hurry panel, the progress bar with its car, finish flag and bonus marks, the endless sign, and the wrecked,
/// wrong-way and high-speed notices (the last naming `highSpeedKmh`). Call once the scenario level is built.
void FillEndlessHud(GameplayUiHolder& hud, float highSpeedKmh);

}  // namespace content
