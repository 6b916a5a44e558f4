#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
}
class bodyMesh;

/// Gives every car under its object a windscreen that can deform: the car's whole windscreen, the "glass" beside
/// its customisation component, is kept hidden as "glass normal", and a copy named "glass" drawing the car's entry
/// of `deformedMeshes` in the whole one's glass takes its place; the car's damage owner moves that copy back at a
/// repair.
class glassReplacer : public engine::Component {
public:
    std::vector<engine::Ref<bodyMesh>> bodyMeshes;              ///< one per car, in the order of the children
    std::vector<std::shared_ptr<engine::Mesh>> deformedMeshes;  ///< one per car, in the order of the children

    /// How many cars it fitted; a car without a windscreen or a mesh of its own is passed over with a warning.
    int setup();
};
