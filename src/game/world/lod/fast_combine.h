#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

/// Merges a prop's meshes, its own and its children's, into the one mesh of its own renderer at start, so that the
/// prop is one draw call. The children that drew are switched off afterwards, colliders and all: give a prop's
/// colliders objects of their own. Every mesh gives its first sub-mesh, or the one `idExtractSubmesh` names.
class fastCombine : public engine::Component {
public:
    std::vector<bool> extractSubmesh;   ///< per renderer, in the order of `meshFilters`: take another sub-mesh
    std::vector<int> idExtractSubmesh;  ///< the sub-mesh to take where `extractSubmesh` is set
    /// The renderers merged: the object's own first, then its active children's, depth first.
    std::vector<engine::Ref<engine::MeshRenderer>> meshFilters;

private:
    void OnStart() override;
};
