/*
 * Normalises the screen set-ups under its object and steps through them one at a time. prepare
 * re-seats each set-up relative to its reference object and names it by position. nextCar and
 * prevCar count through prepareList but show children by index, so the two must match in order.
 */
#include "game/kitcar/prepare/all_prepare.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

void allPrepare::prepare() {
    // Listed first, because the loop below takes children away and hangs them back.
    screenMakers.clear();
    for (engine::Object* child : Owner().Children()) screenMakers.emplace_back(child);
    for (size_t index = 0; index < screenMakers.size(); ++index) {
        engine::Object& maker = static_cast<engine::Object&>(*screenMakers[index].Get());
        if (maker.ChildCount() < 2 || maker.Child(0).ChildCount() < 2) {
            engine::Log::Warning("[allPrepare] {}: a screen set-up needs a rig with a reference and a second child",
                                 maker.name);
            continue;
        }
        engine::Object& extra = maker.Child(1);
        engine::Object& reference = maker.Child(0).Child(1);
        extra.SetParent(nullptr);
        engine::Destroy(extra);
        // Hang the set-up from its reference, put the reference at the origin, and hang the set-up back.
        reference.SetParent(nullptr);
        // The reference had to leave the set-up first, or the set-up would hang below its own
        // descendant. This relies on SetParent keeping world poses: a set-up at x 3 with its
        // reference at x 5 ends at x -2.
        maker.SetParent(&reference);
        reference.SetPosition(engine::Vec3(0));
        reference.SetRotation(engine::Quat(1, 0, 0, 0));
        maker.SetParent(&Owner());
        // Puts it back in its old place, so the order still fits the number in the name. A skipped
        // set-up uses up its number.
        maker.SetSiblingIndex(static_cast<int>(index));
        engine::Destroy(reference);
        maker.name = "screen" + std::to_string(index);
    }
}

void allPrepare::ShowOnly(int index) {
    for (int i = 0; i < Owner().ChildCount(); ++i) Owner().Child(i).SetActive(i == index);
}

void allPrepare::nextCar() {
    const auto count = static_cast<int>(prepareList.size());
    if (count == 0) {
        engine::Log::Warning("[allPrepare] {}: no cars to step through", Owner().name);
        return;
    }
    curn = (curn + 1) % count;
    ShowOnly(curn);
}

void allPrepare::prevCar() {
    const auto count = static_cast<int>(prepareList.size());
    if (count == 0) {
        engine::Log::Warning("[allPrepare] {}: no cars to step through", Owner().name);
        return;
    }
    // In C++ the remainder of -1 is negative, hence the added count: with 3 cars, 0 steps back to
    // 2.
    curn = (curn - 1 + count) % count;
    ShowOnly(curn);
}
