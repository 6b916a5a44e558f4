#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Texture;
}

/// The tap of a tile: a decal tile of the paint shop hands its picture on, and the showroom's tiles choose a car or
/// a slot or ask to paint one. The first flag set decides.
class selectDecalClick : public engine::Component {
public:
    int n = 0;                    ///< the car of a showroom car tile
    bool plusClick = false;       ///< asks to paint a new variant
    bool slotClick = false;       ///< chooses the slot of its own place among its siblings
    bool customizeClick = false;  ///< chooses the slot of its parent's place, then asks to paint it
    bool gameplaySelect = false;  ///< chooses car `n`
    bool decalClick = false;      ///< a decal tile: its first child's picture
    std::shared_ptr<engine::Texture> clickSprite;

    /// A decal tile was tapped: its picture and its place among its siblings.
    static inline engine::Event<std::shared_ptr<engine::Texture>, int> OnClickDecal;

    void clickN();
    /// The picture of the tile's first child, also kept as `clickSprite`.
    std::shared_ptr<engine::Texture> getDecalImage();
};
