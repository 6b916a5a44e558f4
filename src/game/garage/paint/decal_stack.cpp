/*
 * Keeps the placed decals as a list, so that the paint can be wiped and printed again whenever one
 * has to come off. The last entry may still be in editing, in which case it is previewed rather
 * than printed. A reset hides the entries and remembers itself in pending_; undo then shows them
 * again, while a new decal makes the reset final.
 */
#include "game/garage/paint/decal_stack.h"

#include "engine/core/log.h"
#include "packages/painter/paintable_texture.h"

painter::Decal& DecalStack::Add(const painter::Decal& decal) {
    // Must come before the push, as Current takes the last entry for the edited one.
    Stamp();
    undoShown_ = true;
    if (pending_ != Reset::None) {
        DeleteHidden();
        pending_ = Reset::None;
    }
    decals_.push_back({decal, true});
    editing_ = true;
    Preview();
    return decals_.back().decal;
}

// Points into the vector, so it must not be kept across adding or removing decals.
painter::Decal* DecalStack::Current() { return editing_ && !decals_.empty() ? &decals_.back().decal : nullptr; }

void DecalStack::Preview() {
    if (painter::Decal* edited = Current()) paint_.Preview(*edited);
}

void DecalStack::Stamp() {
    if (painter::Decal* edited = Current()) paint_.Stamp(*edited);
    editing_ = false;
}

void DecalStack::clickOriginal() { ResetTo(Reset::Original, originalTexture); }

void DecalStack::clickClear() { ResetTo(Reset::Clear, clearTexture); }

void DecalStack::ResetTo(Reset reset, const std::shared_ptr<const engine::Texture>& picture) {
    // Only a decal still being edited goes for good; printed ones are hidden with the rest, for undo to bring back.
    DropEdited();
    undoShown_ = true;
    // A reset over the other kind of reset makes the decals that one hid final.
    if (pending_ != Reset::None && pending_ != reset) DeleteHidden();
    preClearTexture_ = paint_.StartingPicture();
    pending_ = reset;
    paint_.SetStartingPicture(picture);
    for (Placed& placed : decals_) placed.shown = false;
    paint_.Clear();
}

void DecalStack::clickUndo() {
    if (pending_ != Reset::None) {
        pending_ = Reset::None;
        paint_.SetStartingPicture(preClearTexture_);
        for (Placed& placed : decals_) placed.shown = true;
        Reprint();
    } else if (!decals_.empty()) {
        decals_.pop_back();
        editing_ = false;
        // A single print is not lifted out of the paint; the remaining decals are printed afresh.
        Reprint();
    } else {
        engine::Log::Info("no sprites");
    }
    undoShown_ = !decals_.empty();
}

void DecalStack::DeleteHidden() {
    // Going backwards, an erase shifts just entries already checked.
    for (size_t i = decals_.size(); i-- > 0;)
        if (!decals_[i].shown) decals_.erase(decals_.begin() + static_cast<std::ptrdiff_t>(i));
}

void DecalStack::DropEdited() {
    if (!editing_ || decals_.empty()) return;
    decals_.pop_back();
    editing_ = false;
    paint_.ClearPreview();
}

void DecalStack::Reprint() {
    paint_.Clear();
    for (const Placed& placed : decals_)
        if (placed.shown) paint_.Stamp(placed.decal);
}
