/*
 * Keeps two independent rings, one for big and one for small water, each with its own tiles,
 * pieces and last slot. `Replace` shows both held tiles, overwrites the older slot, hides both
 * again and moves that slot's piece onto the new tile.
 */
#include "game/world/water/soft_water.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/water/water_ripples.h"

namespace {

constexpr int kSlots = 2;

// Made of references, so `Replace` changes the `softWater` members although it takes the ring by
// value.
struct Ring {
    std::array<engine::Ref<engine::MeshRenderer>, 2>& tiles;
    std::array<engine::Ref<engine::Transform>, 2>& pieces;
    int& last;
};

void Show(Ring& ring, bool shown) {
    for (auto& tile : ring.tiles)
        if (engine::MeshRenderer* renderer = tile.Get()) renderer->SetEnabled(shown);
}

void Replace(Ring ring, engine::Collider& tile, engine::Vec3 at, engine::Vec3 euler) {
    auto* drawn = tile.Owner().Get<engine::MeshRenderer>();
    if (!drawn) return;
    // A tile already in the ring keeps its piece and its ripples.
    for (auto& held : ring.tiles)
        if (held == drawn) return;
    Show(ring, true);
    // Slot 0 steps to 1 and 1 back to 0, so with `n` starting at 0 the first tile lands in slot 1.
    ring.last = ring.last >= 0 && ring.last + 1 < kSlots ? ring.last + 1 : 0;
    auto slot = static_cast<size_t>(ring.last);
    ring.tiles[slot] = drawn;
    Show(ring, false);
    auto* piece = static_cast<engine::Object*>(ring.pieces[slot].Get());
    if (!piece) return;
    piece->SetParent(&tile.Owner(), false);
    piece->SetLocalPosition(at);
    piece->SetLocalEulerAngles(euler);
    // Ripples left on the tile it came from would not fit the water it arrives at.
    if (auto* ripples = piece->Get<waterRipples>()) ripples->Flatten();
}

}  // namespace

void softWater::replaceSoftWater(engine::Collider& tile) { Replace({lodWater, soft, n}, tile, pieceAt, pieceEuler); }

void softWater::replaceSoftWaterSmall(engine::Collider& tile) {
    Replace({lodWaterSmall, softSmall, nSmall}, tile, smallPieceAt, smallPieceEuler);
}
