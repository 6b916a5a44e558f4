#pragma once

#include "engine/scene/component.h"

/// Marks the player's car, so that traffic and bots can tell it from each other; the player car's body adds it.
class PlayerIdentifier : public engine::Component {};
