/*
 * Keeps a bot's target on the player's car: the current one is taken when the bot is enabled and
 * again at start, and the change event replaces it afterwards.
 */
#include "game/bots/behaviours/bot_context.h"

#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

void BotContext::OnCreate() { Listen(gameplayManager::OnChangeCar, &BotContext::OnChangeCar); }

void BotContext::OnEnable() { TakePlayerCar(); }

void BotContext::OnStart() { TakePlayerCar(); }

void BotContext::OnChangeCar(drive::CarController& car) { _target.Transform = &car.Place(); }

void BotContext::TakePlayerCar() {
    if (gameplayManager::HasPlayerCar()) _target.Transform = &gameplayManager::instance->car->Place();
}
