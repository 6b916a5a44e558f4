/*
 * Forwards each colour the hue strip reports to one corner of the palette.
 */
#include "game/garage/paint/color_picker/color_picker_mediator.h"

#include "game/garage/paint/color_picker/quad_palette_color_picker.h"
#include "game/garage/paint/color_picker/vertical_strip_color_picker.h"

namespace ColorPickerModule {

void ColorPickerMediator::OnStart() {
    if (verticalStrip) ListenForLife(verticalStrip->ColorChanged, &ColorPickerMediator::OnHuePicked);
}

void ColorPickerMediator::OnHuePicked(engine::Vec4 color) {
    // The corner index is passed on as it stands, so it must be one of the palette's four, 0 to 3.
    if (quadPalette) quadPalette->SetCorner(QuadHueCornerIndex, color);
}

}  // namespace ColorPickerModule
