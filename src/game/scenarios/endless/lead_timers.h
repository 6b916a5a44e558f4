#pragma once

#include "engine/scene/component.h"

/// The lead timers of a race against a bot, as the straight road's restart sees them: the race keeps the rules,
/// the restart only sets both clocks back to zero.
class LeadTimers : public engine::Component {
public:
    /// Both lead timers from zero again.
    virtual void ResetTimer() = 0;
};
