#pragma once

#include <array>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Collider;
class MeshRenderer;
class Transform;
}  // namespace engine

/// Swaps the tiles of a water surface that a car drives into for soft pieces that ripple round it. The scene has two
/// pieces of big water and two of small, used in turn: the two tiles touched last are hidden and each carries a
/// piece, and the tile that drops out of the ring is shown again.
class softWater : public engine::Single<softWater> {
public:
    std::array<engine::Ref<engine::MeshRenderer>, 2> lodWater;  ///< the big tiles replaced now
    std::array<engine::Ref<engine::Transform>, 2> soft;         ///< the big soft pieces
    int n = 0;                                                  ///< the slot used last
    std::array<engine::Ref<engine::MeshRenderer>, 2> lodWaterSmall;
    std::array<engine::Ref<engine::Transform>, 2> softSmall;
    int nSmall = 0;
    engine::Vec3 pieceAt{5, 0, 5};          ///< metres, in a big tile's frame: where its piece sits
    engine::Vec3 pieceEuler{0, 180, 0};     ///< degrees
    engine::Vec3 smallPieceAt{-5, 0, -5};   ///< metres, in a small tile's frame
    engine::Vec3 smallPieceEuler{0, 0, 0};  ///< degrees

    /// The car touched the big tile `tile`, whose object draws it.
    void replaceSoftWater(engine::Collider& tile);
    void replaceSoftWaterSmall(engine::Collider& tile);

private:
};
