#pragma once

#include <memory>
#include <vector>

#include "packages/painter/decal.h"

namespace engine {
class Texture;
}
namespace painter {
class PaintableTexture;
}

/// The decals a player has put on the car in the paint shop, in placing order, and the paint they are printed into.
/// The newest decal is edited (moved, turned, sized, flipped) and shown as a preview until the next one is placed or
/// the decal tab is left, which prints it. Bringing back the car's own picture or clearing to an empty one hides the
/// decals; undo brings them back, or without a reset takes the newest decal off.
class DecalStack {
public:
    struct Placed {
        painter::Decal decal;
        bool shown = true;
    };

    explicit DecalStack(painter::PaintableTexture& paint) : paint_(paint) {}

    std::shared_ptr<const engine::Texture> originalTexture;  ///< the car's own decal picture
    std::shared_ptr<const engine::Texture> clearTexture;     ///< the empty picture

    /// Places a new decal, printing the one being edited first; it is the one edited now.
    painter::Decal& Add(const painter::Decal& decal);
    /// The decal being edited, or none.
    painter::Decal* Current();
    /// Shows the edited decal as it is now, unprinted.
    void Preview();
    /// Prints the edited decal and stops editing it.
    void Stamp();

    void clickOriginal();
    void clickClear();
    void clickUndo();

    const std::vector<Placed>& Decals() const { return decals_; }
    bool UndoShown() const { return undoShown_; }

private:
    enum class Reset { None, Original, Clear };
    void ResetTo(Reset reset, const std::shared_ptr<const engine::Texture>& picture);
    /// Takes off, newest first, every decal a reset hid.
    void DeleteHidden();
    /// Drops the edited decal unprinted.
    void DropEdited();
    /// Paints the starting picture and prints every shown decal over it, in placing order.
    void Reprint();

    painter::PaintableTexture& paint_;
    std::vector<Placed> decals_;
    bool editing_ = false;  ///< the last decal is being edited and is not printed yet
    Reset pending_ = Reset::None;
    std::shared_ptr<const engine::Texture> preClearTexture_;
    bool undoShown_ = false;
};
