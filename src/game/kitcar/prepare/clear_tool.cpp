/*
 * Takes away every `clearN`-th child of its object, counting on a list gathered beforehand, so
 * that detaching one child does not shift the places of those still to go.
 */
#include "game/kitcar/prepare/clear_tool.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/kitcar/prepare/remove_at_once.h"

int clearTool::clear() {
    obj.clear();
    for (engine::Object* child : Owner().Children()) obj.emplace_back(child);
    if (clearN <= 0) {
        engine::Log::Warning("[clearTool] {}: every {}-th child is none; nothing is taken away", Owner().name, clearN);
        return 0;
    }
    int taken = 0;
    // With clearN 2 and five children, i is 1 and then 3, so the 2nd and 4th go.
    for (size_t i = static_cast<size_t>(clearN) - 1; i < obj.size(); i += static_cast<size_t>(clearN)) {
        RemoveAtOnce(*obj[i].Get());
        ++taken;
    }
    obj.assign(static_cast<size_t>(Owner().ChildCount()), {});
    return taken;
}
