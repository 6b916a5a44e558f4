#pragma once

#include <memory>
#include <string_view>

#include "engine/text/fonts.h"

namespace engine {
class Texture;
}

namespace painter {

/// A line of text as a decal picture: white letters on transparent, `pixelHeight` pixels from the lowest descender
/// to the highest ascender, as wide as the text. An empty text, or one no font can draw, gives none.
std::shared_ptr<engine::Texture> TextPicture(std::string_view text, engine::FontFamily family, engine::FontStyle style,
                                             int pixelHeight);

}  // namespace painter
