#include "game/hud/tachometer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "game/hud/player_car.h"
#include "packages/drive/car_controller.h"

void tachometer::OnFrame() {
    drive::CarController* controller = PlayerCarController(car);
    if (!controller || controller->settings.engine.maxRpm <= 0) return;
    float share = controller->Rpm() / controller->settings.engine.maxRpm;
    if (!std::isfinite(share)) return;
    share_ = share;
    engine::Image* arc = img.Get();
    if (!arc) return;
    arc->color = share > kRedLine ? overColor : normColor;
    arc->fillAmount = std::clamp(def ? share : share * kArcShare, 0.0f, 1.0f);
}
