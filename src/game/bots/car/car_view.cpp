/*
 * Adds the mediators and hands each the view and the drive or health it joins. The references are
 * read once, in OnCreate, so they must be set before it runs.
 */
#include "game/bots/car/car_view.h"

#include "engine/scene/object.h"
#include "game/bots/car/view_mediators/bot_backlight_mediator.h"
#include "game/bots/car/view_mediators/bot_glass_mediator.h"
#include "game/bots/car/view_mediators/bot_wheels_mediator.h"

void CarView::OnCreate() {
    Owner().Add<BotBacklightMediator>().Initialize(_carController.Get(), _backlightsView.Get());
    Owner().Add<BotGlassMediator>().Initialize(_healthController.Get(), _glassView.Get());
    Owner().Add<BotWheelsMediator>().Initialize(_wheelsView.Get(), _carController.Get(), false);
}
