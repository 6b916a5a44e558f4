/*
 * Regroups a car's interior under one new object, so that the fuel tank and the parts it carried
 * become siblings there, and moves the fuel component from the tank to that object.
 */
#include "game/kitcar/prepare/interior_replacer.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/gas_tank.h"
#include "game/kitcar/prepare/interior_holder.h"

bool interiorReplacer::Replace() {
    ::gasTank* fuel = Owner().GetInChildren<::gasTank>(true);
    engine::MeshRenderer* drawn = fuel ? fuel->Owner().Get<engine::MeshRenderer>() : nullptr;
    if (!drawn || !fuel->Owner().Parent()) {
        engine::Log::Warning("[interiorReplacer] {}: no drawn fuel tank below it", Owner().name);
        return false;
    }
    engine::Object& tank = fuel->Owner();
    gasTank = &tank;
    engine::Object& holder = engine::NewObject("interiorHolder", tank.Parent());
    interiorObjectsHolder = &holder;
    // The list is copied first, because each SetParent takes a child away from the tank while the
    // loop runs.
    const std::vector<engine::Object*> carried = tank.Children();
    for (engine::Object* child : carried) child->SetParent(&holder);
    tank.SetParent(&holder);
    holder.Add<::gasTank>([&](::gasTank& moved) { moved.mesh = drawn; });
    holder.Add<interiorHolder>([&](interiorHolder& interior) {
        interior.gasTank = drawn;
        interior.meshRenderers.emplace_back(drawn);
        holder.ForEachInTree([&](engine::Object& object) {
            // The tank's renderer already stands first in the list and must not be entered twice.
            if (engine::MeshRenderer* each = object.Get<engine::MeshRenderer>(); each && each != drawn)
                interior.meshRenderers.emplace_back(each);
        });
    });
    // Destruction waits for the end of the frame, so the old component is switched off now that
    // the holder has its own.
    fuel->SetEnabled(false);
    engine::Destroy(*fuel);
    return true;
}
