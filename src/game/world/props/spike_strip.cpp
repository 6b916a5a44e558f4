#include "game/world/props/spike_strip.h"

#include <array>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_wheel.h"

namespace {

constexpr std::array<std::string_view, 4> kWheelNames = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

drive::CarWheel* PlayerWheel(int tyre) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->car.Get() : nullptr;
    engine::Object* wheel = car ? car->Find("Wheel Colliders/" + std::string(kWheelNames[static_cast<size_t>(tyre)])) : nullptr;
    return wheel ? wheel->Get<drive::CarWheel>() : nullptr;
}

}  // namespace

int spikeStrip::TyreOf(std::string_view wheelName) {
    for (size_t i = 0; i < kWheelNames.size(); ++i)
        if (wheelName == kWheelNames[i]) return static_cast<int>(i);
    return -1;
}

void spikeStrip::OnEnable() { resetButton::OnResetCarDelayEvent.Add(this, &spikeStrip::InflateAll); }

void spikeStrip::OnDisable() { resetButton::OnResetCarDelayEvent.Remove(this, &spikeStrip::InflateAll); }

void spikeStrip::OnTriggerEnter(engine::Collider& other) {
    int tyre = TyreOf(other.Owner().name);
    if (tyre >= 0) Burst(tyre);
}

void spikeStrip::OnPhysicsStep() {
    for (int tyre = 0; tyre < static_cast<int>(kWheelNames.size()); ++tyre) {
        drive::CarWheel* wheel = PlayerWheel(tyre);
        if (!wheel || wheel->Deflated() || !wheel->Grounded()) continue;
        engine::Collider* ground = wheel->Hit().collider.Get();
        if (ground && ground->Owner().IsChildOf(Owner())) Burst(tyre);
    }
}

void spikeStrip::Burst(int tyre) {
    if (drive::CarWheel* wheel = PlayerWheel(tyre)) wheel->Deflate();
}

void spikeStrip::InflateAll() {
    for (int tyre = 0; tyre < static_cast<int>(kWheelNames.size()); ++tyre)
        if (drive::CarWheel* wheel = PlayerWheel(tyre)) wheel->Inflate();
}
