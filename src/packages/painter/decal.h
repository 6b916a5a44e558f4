#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace engine {
class Texture;
}

namespace painter {

/// One picture laid onto a surface: a square of `radius` metres each side of `position`, facing out along
/// `normal`, turned by `angle` about it and stretched by `scale`. A negative scale or a flip mirrors the picture.
struct Decal {
    std::shared_ptr<const engine::Texture> picture;  ///< straight alpha; none paints nothing
    engine::Vec4 colour{1};                          ///< sRGB, multiplies the picture; alpha fades it
    engine::Vec3 position{0};                        ///< on the surface, in the space of the painted mesh
    engine::Vec3 normal{0, 0, -1};                   ///< out of the surface
    engine::Vec3 up{0, 1, 0};     ///< where the picture's top points, laid flat on the surface (the viewer's up)
    float angle = 0;              ///< degrees, turned about the normal
    float radius = 0.3f;          ///< metres from the centre to the picture's side at scale 1
    engine::Vec3 scale{1, 1, 1};  ///< x widens, y heightens; signed
    bool flipX = false, flipY = false;
};

/// Where a surface point falls in a decal's picture: (u, v) in -1..1 across the picture and the distance in front
/// of its plane, all over the decal's half-size. Points with |u| or |v| above 1 lie beside it.
struct DecalFrame {
    engine::Vec3 origin{0};
    engine::Vec3 across{1, 0, 0}, up{0, 1, 0}, out{0, 0, 1};  ///< each divided by its half-size

    explicit DecalFrame(const Decal& decal);
    engine::Vec3 Local(engine::Vec3 point) const;
};

}  // namespace painter
