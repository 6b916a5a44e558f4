#include "game/garage/paint/color_picker/color_picker_surface.h"

namespace ColorPickerModule {

bool ColorPickerSurface::OnPointerDown(engine::PointerEvent& event) {
    Apply(event.position);
    return true;
}

bool ColorPickerSurface::OnDrag(engine::PointerEvent& event) {
    Apply(event.position);
    return true;
}

}  // namespace ColorPickerModule
