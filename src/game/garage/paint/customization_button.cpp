/*
 * Raises one of two shared events for a button press.
 */
#include "game/garage/paint/customization_button.h"

void CustomizationButton::Press() const {
    if (_subPaintType != SubPaintType::None)
        OnClickSubPaint(_paintType, _subPaintType);
    else
        OnClick(_paintType);
}
