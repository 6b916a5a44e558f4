/*
 * One component renames its object's direct children when it is created, and the other writes a
 * log line when its object is disabled.
 */
#include "game/services/tools/authoring_tools.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

void renameObjects::OnCreate() {
    for (int i = 0; i < Owner().ChildCount(); ++i) Owner().Child(i).name = "item" + std::to_string(i);
}

void OnDisableDebug::OnDisable() { engine::Log::Info(Owner().name + " disable"); }
