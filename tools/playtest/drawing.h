#pragma once

// Drawing during a playtest: off unless the script draws or takes pictures; with no display it draws through the
// renderer's surfaceless context, with `--window` into a real window (to compare the two).

#include <string>

#include "playtest/script.h"

namespace playtest {

/// Starts the renderer when the script needs pictures. False with a reason when it cannot draw.
bool StartDrawing(const Settings& settings, bool needed, std::string& error);
void StopDrawing();
/// After every frame: shows it in the window, when there is one and the script draws every frame.
void AfterFrame();
/// `{"shot": file}` or `{"shot": file, "from": [x, y, z]}`; with `"specks": [left, top, width, height]`
/// (shares of the picture) its bright single-pixel specks in that area are counted into `picture.specks`.
StepResult Shot(Runner& runner, const Json& step);
/// cost.drawCalls and cost.triangles of the last drawn frame, and what the last shot measured of its picture.
void AddDrawingCost(Json& report);

}  // namespace playtest
