#include "game/damage/airbags/airbags.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"

static constexpr float kFoldedScale = 0.05f;

void airbags::OnCreate() {
    if (bags.empty())
        for (int i = 1; i <= 3; ++i)
            if (engine::Object* bag = Owner().Find("Airbag" + std::to_string(i))) bags.emplace_back(bag);
    Stow();
}

void airbags::OnEnable() { resetButton::OnResetCarDelayEvent.Add(this, &airbags::Stow); }
void airbags::OnDisable() { resetButton::OnResetCarDelayEvent.Remove(this, &airbags::Stow); }

void airbags::PlayAirbags() {
    if (fired) return;
    fired = true;
    for (auto& bag : bags)
        if (bag) bag->SetActive(true);
    StartRoutine(Inflate());
}

engine::Routine airbags::Inflate() {
    for (float t = 0; t < inflateTime; t += engine::Time::Delta()) {
        float size = kFoldedScale + (1 - kFoldedScale) * (t / inflateTime);
        for (auto& bag : bags)
            if (bag) bag->SetLocalScale(engine::Vec3(size));
        co_await engine::NextFrame();
    }
    for (auto& bag : bags)
        if (bag) bag->SetLocalScale(engine::Vec3(1));
}

void airbags::Stow() {
    fired = false;
    StopAllRoutines();
    for (auto& bag : bags)
        if (bag) {
            bag->SetLocalScale(engine::Vec3(kFoldedScale));
            bag->SetActive(false);
        }
}
