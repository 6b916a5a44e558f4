#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
namespace engine {
class Object;
}

/// An authoring aid: parks a selector object on one of a showroom's car holders. Each child of this object stands
/// for a place and holds the car's holder as its first child. Nothing in the game calls it.
class showcaseReplacer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> carHolder;
    engine::Ref<engine::Object> selector;
    engine::Vec3 localPos{0};  ///< where the selector stands on a holder

    /// The first child of each child of this object, in order, as the holders.
    void placeAll();
    /// The selector goes under holder `n` at `localPos`; a holder that does not exist is logged.
    void selectCar(int n);
};
