#include "game/softbody/collision/rattle_shake.h"

namespace {
/// Steps from 0 towards 1 (or back) of `perTick` each until the share reaches the end: the first step stands at the
/// start, the last short of the end.
int StepsAcross(float perTick) {
    int steps = 0;
    for (float e = 0; e < 1; e += perTick) ++steps;
    return steps;
}
}  // namespace

RattleShake RattleShake::Of(float distance, float waveSpeed, float shakeSpeed) {
    RattleShake shake;
    const auto tick = static_cast<float>(kTick);
    for (float left = distance; left > 0; left -= tick * waveSpeed) ++shake.waitTicks;
    shake.perTick = tick * shakeSpeed;
    return shake;
}

std::optional<float> RattleShake::ShareAt(int tick) const {
    if (tick < waitTicks || !(perTick > 0)) return std::nullopt;
    const int steps = StepsAcross(perTick);
    const int step = tick - waitTicks;
    if (step < steps) return static_cast<float>(step) * perTick;
    if (step < 2 * steps) return 1 - static_cast<float>(step - steps) * perTick;
    return std::nullopt;
}

int RattleShake::EndTick() const { return waitTicks + 2 * (perTick > 0 ? StepsAcross(perTick) : 0); }
