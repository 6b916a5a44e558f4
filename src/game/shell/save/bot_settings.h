#pragma once

// Driving tuning of the bots: one per duel level, and the fields of every multi-bot race level.

#include <deque>
#include <vector>

#include "engine/storage/record.h"

/// One bot's driving tuning.
struct BotSettings {
    int ScenarioLevel = 0;
    float MaxSpeed = 200;      ///< km/h
    float MotorTorque = 2000;  ///< N m
    float StartAcceleration = 10;
    bool UseStabilityTorque = false;
    float StabilityTorque = 5000;  ///< N m
    bool UseStuckRotationTorque = false;
    float StuckRotationTorque = 3000;  ///< N m
    float StuckSpeedThreshold = 1.5f;  ///< km/h under which the bot counts as stuck
    float StuckTimeRequired = 0.5f;    ///< seconds it must stay that slow
    bool UseSteerLimit = false;
    float SteerLimitSpeedThreshold = 150;  ///< km/h from which the steering is limited
    float HighSpeedSteeAngle = 10;         ///< degrees allowed above that speed

    void Fields(engine::Record& r) {
        r("ScenarioLevel", ScenarioLevel);
        r("MaxSpeed", MaxSpeed);
        r("MotorTorque", MotorTorque);
        r("StartAcceleration", StartAcceleration);
        r("UseStabilityTorque", UseStabilityTorque);
        r("StabilityTorque", StabilityTorque);
        r("UseStuckRotationTorque", UseStuckRotationTorque);
        r("StuckRotationTorque", StuckRotationTorque);
        r("StuckSpeedThreshold", StuckSpeedThreshold);
        r("StuckTimeRequired", StuckTimeRequired);
        r("UseSteerLimit", UseSteerLimit);
        r("SteerLimitSpeedThreshold", SteerLimitSpeedThreshold);
        r("HighSpeedSteeAngle", HighSpeedSteeAngle);
    }
};

/// A bot of a multi-bot race, which knows its place in the field.
struct MultipleBotSettings : BotSettings {
    int BotIndex = 0;

    void Fields(engine::Record& r) {
        BotSettings::Fields(r);
        r("BotIndex", BotIndex);
    }
};

std::deque<BotSettings> DefaultDuelBotSettings();

struct BotSettingsData {
    std::deque<BotSettings> botSettings = DefaultDuelBotSettings();
    void Fields(engine::Record& r) { r("botSettings", botSettings); }
};

/// The bots of one multi-bot race level, in starting order.
struct MultipleBotsLevelSettings {
    std::deque<BotSettings> botSettings;

    MultipleBotsLevelSettings() = default;
    explicit MultipleBotsLevelSettings(std::deque<BotSettings> bots) : botSettings(std::move(bots)) {}
    void Fields(engine::Record& r) { r("botSettings", botSettings); }
};

struct MultipleBotsLevelHolder {
    std::deque<MultipleBotsLevelSettings> levelSettings;

    MultipleBotsLevelHolder() = default;
    explicit MultipleBotsLevelHolder(std::deque<MultipleBotsLevelSettings> levels) : levelSettings(std::move(levels)) {}
    void Fields(engine::Record& r) { r("levelSettings", levelSettings); }
};

MultipleBotsLevelHolder DefaultMultipleBotsLevels();

struct MultipleBotSettingsData {
    MultipleBotsLevelHolder multipleBotsLevelHolder = DefaultMultipleBotsLevels();

    /// A bot entry with these six values; the others keep a fresh entry's defaults.
    static BotSettings Create(float maxSpeed, float motorTorque, float startAcceleration, bool useSteerLimit,
                              float steerLimitSpeedThreshold, float highSpeedSteeAngle);

    void Fields(engine::Record& r) { r("multipleBotsLevelHolder", multipleBotsLevelHolder); }
};

std::vector<float> DefaultMultipleBotsFinishDistances();

/// Finish distance of each multi-bot race level, metres.
struct MultipleBotsFinishDistance {
    std::vector<float> Distance = DefaultMultipleBotsFinishDistances();
    void Fields(engine::Record& r) { r("Distance", Distance); }
};
