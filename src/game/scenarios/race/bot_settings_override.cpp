/*
 * Tunes a race bot with the settings the save holds for a level. Initialize looks up the settings,
 * settles which bot to tune and passes both to ApplySettings, which sets up the bot, its drive and
 * the assists on its car. If the settings or the bot are missing, it logs an error and changes
 * nothing.
 */
#include "game/scenarios/race/bot_settings_override.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/assists/auto_stabilizer.h"
#include "game/bots/assists/car_stuck_rotator.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/scenarios/lane/enemy.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/bot_settings.h"
#include "game/shell/save/player_progress.h"

void BotSettingsOverride::Initialize(Enemy* enemy, int levelIndex) {
    std::optional<BotSettings> settings = TryGetBotSettings(levelIndex);
    if (!settings) {
        engine::Log::Error("[BotSettings]: Bot settings not found for level index: {}", levelIndex);
        return;
    }
    // A bot passed in takes precedence over the stored one and replaces it for later calls.
    Enemy* bot = enemy ? enemy : _bot.Get();
    if (!bot) {
        engine::Log::Error("[BotSettings]: Target bot is null");
        return;
    }
    _bot = bot;
    ApplySettings(bot, &*settings);
}

std::optional<BotSettings> BotSettingsOverride::TryGetBotSettings(int levelIndex) {
    GameContext* context = GameContext::Instance.Get();
    if (!context) return std::nullopt;
    // The first entry for the level wins, and the caller gets a copy, independent of later changes
    // to the save.
    for (const BotSettings& settings : context->PlayerProgress().BotSettingsData.botSettings)
        if (settings.ScenarioLevel == levelIndex) return settings;
    return std::nullopt;
}

void BotSettingsOverride::ApplySettings(Enemy* bot, const BotSettings* settings) {
    if (!bot || !settings) return;
    bot->SetMaxSpeed(settings->MaxSpeed);
    // Set ahead of HotStart, so that the start finds this level's force in place.
    bot->_hotStartForce = settings->StartAcceleration;
    bot->HotStart();
    if (WheelColliderCarController* drive = bot->CarController()) {
        drive->SetMotorTorque(settings->MotorTorque);
        drive->SetSteerLimiting(settings->UseSteerLimit, settings->HighSpeedSteeAngle,
                                settings->SteerLimitSpeedThreshold);
    }
    engine::Object& car = bot->Owner();
    if (settings->UseStabilityTorque) {
        // An assist already on the car is reused, so applying settings again re-initialises it
        // instead of adding a second one.
        AutoStabilizer* stabilizer = car.Get<AutoStabilizer>();
        if (!stabilizer) stabilizer = &car.Add<AutoStabilizer>();
        stabilizer->Initialize(bot->Rigidbody(), settings->StabilityTorque);
    }
    if (settings->UseStuckRotationTorque) {
        CarStuckRotator* rotator = car.Get<CarStuckRotator>();
        if (!rotator) rotator = &car.Add<CarStuckRotator>();
        rotator->Initialize(bot->CarController(), settings->StuckRotationTorque, settings->StuckSpeedThreshold,
                            settings->StuckTimeRequired);
    }
}
