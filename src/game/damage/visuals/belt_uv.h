#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

/// A belt that runs: its picture and bumps scroll along it at a steady pace.
class beltUV : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    /// Texture lengths a second; set at start.
    float speed = 0;
    /// Where the textures stand now, in texture lengths.
    engine::Vec2 Offset{0};

    /// The material properties that shift the picture and the bumps.
    static constexpr const char* kPictureOffset = "_MainTexOffset";
    static constexpr const char* kBumpsOffset = "_BumpMapOffset";

private:
    void OnStart() override;
    void OnFrame() override;
};
