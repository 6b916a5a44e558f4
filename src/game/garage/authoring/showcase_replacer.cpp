/*
 * Collects the holders from the object's children, then moves one selector between them by index.
 */
#include "game/garage/authoring/showcase_replacer.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

void showcaseReplacer::placeAll() {
    carHolder.clear();
    // Empty places are skipped, so indices count holders: if the second of three places is empty,
    // holder 1 belongs to the third.
    for (engine::Object* place : Owner().Children())
        if (place->ChildCount() > 0) carHolder.emplace_back(place->Child(0));
}

void showcaseReplacer::selectCar(int n) {
    engine::Object* holder =
        n >= 0 && n < static_cast<int>(carHolder.size()) ? carHolder[static_cast<size_t>(n)].Get() : nullptr;
    engine::Object* shown = selector.Get();
    if (!holder || !shown) {
        engine::Log::Warning("[showcaseReplacer] No holder {} to put the selector on", n);
        return;
    }
    shown->SetParent(holder, false);
    shown->SetLocalPosition(localPos);
}
