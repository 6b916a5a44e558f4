/*
 * Hands itself to the siren button at start unless muted, then each late frame turns `nowPlay` and
 * the joint's state into lamp switches and `isPlay`. The two lamp groups run on separate
 * countdowns.
 */
#include "game/damage/visuals/siren_flares.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"
#include "game/level/car_state/siren_button.h"

namespace {
constexpr float kOnChance = 0.5f;
}

void sirenFlares::OnStart() {
    if (mute) return;
    if (sirenButton* button = sirenButton::instance.Get()) button->Attach(*this);
}

bool sirenFlares::Broken() const {
    doorJoint* joint = jointSiren.Get();
    return joint && joint->breaked;
}

void sirenFlares::Hide(std::vector<engine::Ref<engine::Object>>& lamps) {
    for (auto& lamp : lamps)
        if (engine::Object* shown = lamp.Get()) shown->SetActive(false);
}

void sirenFlares::Flicker(std::vector<engine::Ref<engine::Object>>& lamps) {
    for (auto& lamp : lamps)
        if (engine::Object* shown = lamp.Get()) shown->SetActive(engine::Random::Value() < kOnChance);
}

// Both countdowns start at 0, so the first playing frame draws a pattern at once; while dark they
// stand still.
void sirenFlares::OnLateFrame() {
    if (!nowPlay || Broken()) {
        Hide(sirens);
        Hide(internalSirens);
        isPlay = false;
    } else {
        isPlay = true;
        float delta = engine::Time::Delta();
        timeToNext -= delta;
        if (timeToNext <= 0) {
            // Restarts from the full interval and drops the overshoot: at 0.03 s a frame, 0.1 s
            // runs out on the fourth frame, after 0.12 s.
            timeToNext = timeToNextMax;
            Flicker(sirens);
        }
        timeToNextInternal -= delta;
        if (timeToNextInternal <= 0) {
            timeToNextInternal = timeToNextMaxInternal;
            Flicker(internalSirens);
        }
    }
    if (engine::Transform* target = targetSiren.Get()) Owner().SetPose(target->Position(), target->Rotation());
}
