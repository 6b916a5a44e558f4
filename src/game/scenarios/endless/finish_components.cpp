/*
 * Switches objects off as a level starts: the referenced finish, or the component's own owner.
 */
#include "game/scenarios/endless/finish_components.h"

#include "engine/scene/object.h"

void FinishDisabler::OnStart() {
    if (engine::Object* finish = _finish.Get()) finish->SetActive(false);
}

void FastFinishScenario::OnCreate() { Owner().SetActive(false); }
