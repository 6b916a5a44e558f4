#pragma once

// What each body style looks like before a catalogue record adjusts it: the outline of a typical car of that style,
// and how a record's own length, width and height stretch that outline.

#include <optional>
#include <string_view>

#include "content/cars/car_description.h"

namespace content {

/// The outline of a typical car of the style. The saloon's is `CarDescription{}` itself.
CarDescription StyleOutline(BodyStyle style);

/// Stretches the places along and heights up the outline that `car` left as the style gave them, so that a record
/// that only says "4.9 m long, 1.5 m tall" still gets a car whose pillars and lines sit where they belong.
void FitOutline(const CarDescription& style, CarDescription& car);

/// The style's name as records write it ("Saloon", "PickUp"), and back; nothing for an unknown name.
std::string_view StyleName(BodyStyle style);
std::optional<BodyStyle> StyleNamed(std::string_view name);

}  // namespace content
