/*
 * Finds or builds the flow-view holder of the car being driven and flips its visibility. `Toggle`
 * changes the remembered state before asking for the holder, so one built during that call already
 * starts with the new state.
 */
#include "game/level/flow/aero_box_keeper.h"

#include "engine/scene/object.h"
#include "game/level/flow/aero_box.h"
#include "game/level/gameplay_manager.h"

aeroBox* aeroBoxKeeper::Current() {
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    if (!car) return nullptr;
    aeroBox* holder = current_.Get();
    // The cached holder counts only while it hangs under the current car; after a car change the
    // search starts again.
    if (holder && holder->Owner().Parent() == car) return holder;
    holder = aeroBox::OfCar(*car);
    if (!holder && buildHolder) {
        engine::Object& made = engine::NewObject("aero box", car);
        buildHolder(made);
        holder = made.Get<aeroBox>();
        if (holder) holder->startShown = shown_;
    }
    current_ = holder;
    return holder;
}

void aeroBoxKeeper::Toggle() {
    shown_ = !shown_;
    if (aeroBox* holder = Current()) {
        holder->startShown = shown_;  // in case it has not had its first frame yet
        holder->Owner().SetActive(shown_);
    }
}
