#pragma once

namespace content {

/// Fills the driving HUD's views of the endless road, which the HUD builds empty and hidden: the clock with its
/// hurry panel, the progress bar with its car, finish flag and bonus marks, the endless sign, and the wrecked,
/// wrong-way and high-speed notices (the last naming `highSpeedKmh`). Call after the scenario level is built.
void FillEndlessHud(float highSpeedKmh);

}  // namespace content
