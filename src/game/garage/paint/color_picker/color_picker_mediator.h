#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace ColorPickerModule {

class QuadPaletteColorPicker;
class VerticalStripColorPicker;

/// Couples a hue strip to a palette: the hue picked on the strip becomes one corner of the palette, and the
/// palette's pick is the colour the editors receive. It listens from its first frame, so the strip's start-up
/// colour leaves the palette as it was made.
class ColorPickerMediator : public engine::Component {
public:
    engine::Ref<VerticalStripColorPicker> verticalStrip;
    engine::Ref<QuadPaletteColorPicker> quadPalette;
    int QuadHueCornerIndex = 3;  ///< the palette's top right

private:
    void OnStart() override;
    void OnHuePicked(engine::Vec4 color);
};

}  // namespace ColorPickerModule
