#include "game/hud/speedometer.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/player_car.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kKmPerMile = 1.609344f;
}

const std::string& speedometer::SpeedText(int whole) {
    static const std::vector<std::string> speeds = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kShownLimit; ++i) made.push_back(std::to_string(i));
        return made;
    }();
    return speeds[static_cast<size_t>(std::clamp(whole, 0, kShownLimit - 1))];
}

void speedometer::clickMPH() {
    for (engine::Ref<engine::Object>& label : onoffText)
        if (engine::Object* shown = label.Get()) shown->SetActive(false);
    if (engine::Object* shown = onoffText[mph ? 0 : 1].Get()) shown->SetActive(true);
}

void speedometer::OnStart() {
    if (drive::CarController* controller = PlayerCarController(car)) maxSpeed = controller->settings.drive.maxSpeed;
}

void speedometer::OnFrame() {
    drive::CarController* controller = PlayerCarController(car);
    if (!controller) return;
    // Reversing reads as a speed too.
    float kmh = std::abs(controller->SpeedKmh());
    if (!std::isfinite(kmh)) return;
    if (kmh < kShownLimit) {
        float shown = mph ? kmh / kKmPerMile : kmh;
        if (engine::Text* label = text.Get()) label->text = SpeedText(static_cast<int>(shown));
    }
    auto [p0, p1, p2] = spedparts;
    speed1 = kmh / p0;
    speed2 = kmh < p0 ? 0 : (kmh - p0) / p1;
    speed3 = kmh < p1 ? 0 : kmh / p2 - p1 / p2;
    float fills[] = {speed1, speed2, speed3};
    for (size_t i = 0; i < fillImg.size(); ++i)
        if (engine::Image* arc = fillImg[i].Get()) arc->fillAmount = std::clamp(fills[i], 0.0f, 1.0f);
}
