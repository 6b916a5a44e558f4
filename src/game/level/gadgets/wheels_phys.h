#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class bodyMesh;
namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

/// Hands a car's wheels to its body mesh, which lights the brake discs after hard stops: at the first frame each
/// disc renderer gets a material of its own, the body mesh takes the four, and the tyres go to the car-parts layer.
/// A body mesh found without them (put in place after the car was made) gets them again.
class wheelsPhys : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> wheels;   ///< the brake discs, front left to rear right
    std::vector<engine::Ref<engine::MeshRenderer>> rimPhys;  ///< the rims
    std::vector<engine::Ref<engine::Object>> rubbers;        ///< the tyres
    size_t discSlot = 0;                                     ///< which of a disc renderer's materials is the disc's

private:
    void OnStart() override;
    void OnFrame() override;
    /// Gives the body mesh the discs' materials, unlit.
    void HandOver(bodyMesh& body);

    engine::Ref<bodyMesh> body_;
};
