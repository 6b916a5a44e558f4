/*
 * Keeps the pieces that joined the repair and repairs them by step through weak handles, so a
 * piece that has since been destroyed is passed over.
 */
#include "game/damage/repairable.h"

#include <algorithm>

#include "game/softbody/collision/collision_manager.h"

void Repairable::JoinRepair() {
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->JoinRepair(*this);
}

void RepairList::Run(RepairStep first, RepairStep last) const {
    // Both ends are included, and the list is walked once per step. A piece that joins during the
    // run is still repaired if its step is the current one or a later one.
    for (auto step = static_cast<unsigned>(first); step <= static_cast<unsigned>(last); ++step)
        // By index: a repair may make something that joins.
        for (size_t i = 0; i < pieces_.size(); ++i)
            if (pieces_[i].first == static_cast<RepairStep>(step))
                if (Repairable* live = pieces_[i].second.Get()) live->repair();
}

void RepairList::DropTheCar() {
    std::erase_if(pieces_, [](const auto& entry) { return OfTheCar(entry.first); });
}

std::vector<Repairable*> RepairList::At(RepairStep step) const {
    std::vector<Repairable*> found;
    for (const auto& [at, piece] : pieces_)
        if (Repairable* live = piece.Get(); live && at == step) found.push_back(live);
    return found;
}
