#pragma once

#include "engine/scene/component.h"

/// A level designer's tool: `Combine` gathers every mesh under its object into one mesh on the object itself, a
/// sub-mesh per distinct material, so the whole is drawn in as many calls as it has materials. The pieces are left
/// as they are, for the designer to remove.
class MeshCombiner : public engine::Component {
public:
    /// With `includeInactive`, pieces switched off are merged too, as a map's pieces are while the map is built.
    void Combine(bool includeInactive = false);
};
