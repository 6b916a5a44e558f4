/*
 * Holds a target set by the body and by hazards, and eases the shown number towards it each frame.
 * Both sources go through SetCurrentChance, which raises the event only when the value differs.
 */
#include "game/damage/meter/survival_chance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/numbers.h"
#include "game/softbody/collision/collision_manager.h"

void survivalChance::OnCreate() {
    chance = 100;
    SetCurrentChance(100);
}

void survivalChance::OnStart() {
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->JoinSurvivalMeter(*this);
}

void survivalChance::SetCurrentChance(float value) {
    if (value == curChance) return;
    curChance = value;
    OnChangeSurvavialChance.Raise(value);
}

// A body value of 70 with 30 lost to hazards gives 40; the result stops at 0.
void survivalChance::SetFromBody(float fromBody) { SetCurrentChance(std::max(0.0f, fromBody - hazardLoss_)); }

void survivalChance::LoseToHazard(float amount) {
    // Written this way round, the test also turns away NaN.
    if (!(amount > 0)) return;
    hazardLoss_ += amount;
    SetCurrentChance(curChance - amount);
}

void survivalChance::OnFrame() {
    if (curChance > 100) SetCurrentChance(100);
    if (curChance < 0) SetCurrentChance(0);
    // Critically damped smoothing towards the target.
    float dt = engine::Time::Delta();
    float omega = 2 / std::max(dampChance, 0.0001f);
    float x = omega * dt;
    // Approximates exp(-x), so long frames stay stable: x = 0.2 gives about 0.819.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = chanceF - curChance;
    float temp = (refChance + omega * change) * dt;
    refChance = (refChance - omega * temp) * decay;
    chanceF = curChance + (change + temp) * decay;
    chance = engine::RoundToInt(chanceF);
}

void survivalChance::repair() {
    hazardLoss_ = 0;
    chance = 100;
    SetCurrentChance(100);
    // With no distance and no velocity left, the shown value jumps to 100 instead of gliding
    // there.
    chanceF = 100;
    refChance = 0;
}
