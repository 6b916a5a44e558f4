/*
 * Holds one random set of inputs and writes it to the drive at every evaluation, choosing a new
 * set once game time reaches the decision time.
 */
#include "game/bots/behaviours/drunk_behaviour.h"

#include "engine/core/time.h"
#include "engine/math/random.h"

void DrunkBehaviour::OnStart() {
    BotBehaviour::OnStart();
    // Due at once, so the first evaluation decides instead of holding the zero inputs.
    _nextDecisionTime = engine::Time::Now();
}

behaviorTree::TaskStatus DrunkBehaviour::Evaluate() {
    if (engine::Time::Now() >= _nextDecisionTime) MakeDecision();
    Drive(_motorInput, _steerInput, _brakeInput);
    return behaviorTree::TaskStatus::Running;
}

void DrunkBehaviour::MakeDecision() {
    int move = engine::Random::Range(0, 4);
    _steerInput = engine::Random::Range(-1.0f, 1.0f);
    _brakeInput = 0;
    switch (move) {
        case 0:
            _motorInput = engine::Random::Range(0.5f, 1.0f);
            break;  // drive on
        case 1:     // stop
            _motorInput = 0;
            _brakeInput = 1;
            break;
        case 2:
            _motorInput = engine::Random::Range(-1.0f, -0.3f);
            break;  // back up
        default:
            _motorInput = engine::Random::Range(0.3f, 0.8f);
            break;  // cruise
    }
    // Counted from now, not from the last due time, so a long pause leads to one decision and not
    // a backlog.
    _nextDecisionTime = engine::Time::Now() + _decisionInterval;
}
