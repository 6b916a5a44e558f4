/*
 * Publishes the live context as `Instance` and leads from it through the progress service to the
 * save tree. `PlayerProgress` follows that path unchecked, while `LoadedProgress` answers null
 * where a link is missing. `GetCarCustomizationData` looks up a record in the tree and adds what
 * it does not find, so even a read can grow the save.
 */
#include "game/shell/boot/game_context.h"

#include <algorithm>
#include <iterator>

#include "framework/core/application_event_agent.h"
#include "game/shell/save/player_progress_service.h"

void GameContext::OnCreate() { Instance = this; }

// After every load-time hook has added its listeners, before the first frame.
void GameContext::OnStart() { DisableMerrowinPause(); }

void GameContext::DisableMerrowinPause() { framework::ApplicationEventAgent::applicationPause.Clear(); }

void GameContext::OnDestroy() {
    // A newer context may already have taken the place, and destroying an older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

PlayerProgress& GameContext::PlayerProgress() const { return *PlayerProgressService->Progress; }

PlayerProgress* GameContext::LoadedProgress() {
    GameContext* context = Instance.Get();
    if (!context || !context->PlayerProgressService) return nullptr;
    return context->PlayerProgressService->Progress.get();
}

// Finds or creates on two levels. In an empty save, asking for car 3, slot 1 adds a holder for car
// 3 and a record for slot 1; asking again returns that same record. Do not keep the reference
// across another call, which may add to the same container.
CarCustomizationData& GameContext::GetCarCustomizationData(int car, int slot) const {
    auto& holders = PlayerProgress().CarCustomizationHolder;
    auto holder = std::find_if(holders.begin(), holders.end(), [&](const auto& h) { return h.carIndex == car; });
    if (holder == holders.end()) {
        holders.emplace_back().carIndex = car;
        // Adding an element can invalidate iterators, so the holder is taken afresh from the new
        // end.
        holder = std::prev(holders.end());
    }
    auto& records = holder->CarCustomizations;
    auto record = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.carSlot == slot; });
    if (record != records.end()) return *record;
    records.emplace_back().carSlot = slot;
    return records.back();
}
