#pragma once

#include <optional>

#include "engine/scene/component.h"

class Enemy;
struct BotSettings;

/// Tunes the single bot of a lead race from the save's duel table, found by the level's content index.
class BotSettingsOverride : public engine::Component {
public:
    engine::Ref<Enemy> _bot;  ///< the last bot tuned

    /// Tunes `enemy` (the last bot tuned when none) with the tuning of `levelIndex`. Without either, an error and
    /// nothing is tuned.
    void Initialize(Enemy* enemy, int levelIndex);
    /// The first duel tuning whose `ScenarioLevel` is `levelIndex`.
    static std::optional<BotSettings> TryGetBotSettings(int levelIndex);
    /// Top speed (100..999 km/h), start speed and an immediate hot start; the drive's torque and steer limit; the
    /// stabiliser and the stuck rotator when the tuning asks for them.
    static void ApplySettings(Enemy* bot, const BotSettings* settings);
};
