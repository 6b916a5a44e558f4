#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Object;
class Canvas;
class Graphic;
struct UiDrawList;

/// The screen UI as a whole: each frame it takes this frame's pointer and key events (FrameBegin), then animates and
/// lays out every canvas (BeforeDraw), and paints them into the screen's UI draw list when that is read (ScreenUi).
/// Everything runs on unscaled time.
namespace Ui {
/// Hooks input and UI into the frame loop; safe to call more than once.
void Install();

/// Lays out every canvas for the current screen size (the frame does this; tests may call it by hand).
void LayoutAll();
/// Dispatches this frame's pointer events (after Input::BeginFrame).
void ProcessInput();
/// Widget animation on unscaled time, then layout.
void Update(float unscaledSeconds);
/// Paints every canvas into `list`, as laid out.
void Draw(UiDrawList& list);
/// Update, then Draw.
void UpdateAndDraw(UiDrawList& list, float unscaledSeconds);

/// The running canvases, lowest sorting order first.
std::vector<Canvas*> Canvases();
/// The ray-cast targets under a screen point, topmost first.
std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
/// The element under a screen point, or nullptr.
Object* Raycast(Vec2 screenPoint);
/// Something the player presses lies under the point: a button, a slider, a toggle. A pad that only watches drags
/// lies under everything and is no control, so a tap beside the controls can aim into the world.
bool OverControl(Vec2 screenPoint);
/// Presses and releases `target` from code, as a tap on it would.
void Click(Object& target);

/// The element with the keyboard focus (an input field being typed into), or nullptr.
Object* Selected();
void Select(Object* element);

/// A control the player could tap now: shown, interactable and not covered at its centre.
struct Control {
    std::string label;  ///< its text, or its object's name when it shows none
    Ref<Object> object;
    Vec2 center{0};  ///< pixels
};
std::vector<Control> Controls();
/// The control with this label (its text or object name), if one is tappable now.
bool FindControl(const std::string& label, Control& found);

/// The product of the canvas-group alphas above and at `element`.
float GroupAlpha(const Object& element);
/// False under a canvas group that is not interactable.
bool GroupsInteractable(const Object& element);

namespace detail {
void AddCanvas(Canvas& canvas);
void RemoveCanvas(Canvas& canvas);
}  // namespace detail
}  // namespace Ui

}  // namespace engine
