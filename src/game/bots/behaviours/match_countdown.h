#pragma once

#include "engine/scene/component.h"

/// The least a bot's brain asks of the match it fights in: whether the start countdown is over. Until then an arena
/// bot stands still. The arena's match controller is one.
class MatchCountdown : public engine::Component {
public:
    virtual bool CountdownFinished() const = 0;
};
