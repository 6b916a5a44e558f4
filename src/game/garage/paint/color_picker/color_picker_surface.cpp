#include "game/garage/paint/color_picker/color_picker_surface.h"

namespace ColorPickerModule {

namespace {
/// Counts a pointer event while it is handled, however the handling ends.
struct Touch {
    explicit Touch(int& count) : count_(count) { ++count_; }
    ~Touch() { --count_; }
    Touch(const Touch&) = delete;
    Touch& operator=(const Touch&) = delete;
    int& count_;
};
}  // namespace

void ColorPickerSurface::Tell(engine::Vec4 color) {
    ColorChanged(color);
    if (touches_ > 0) ColorPicked(color);
}

bool ColorPickerSurface::OnPointerDown(engine::PointerEvent& event) {
    Touch touch(touches_);
    Apply(event.position);
    return true;
}

bool ColorPickerSurface::OnDrag(engine::PointerEvent& event) {
    Touch touch(touches_);
    Apply(event.position);
    return true;
}

}  // namespace ColorPickerModule
