/*
 * Writes the current gear of the player's car into a label each frame, leaving the old text when
 * car or label is missing.
 */
#include "game/hud/gears_value.h"

#include <vector>

#include "engine/ui/text.h"
#include "game/hud/player_car.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr int kMostGears = 12;
}

const std::string& gearsValue::GearText(int gear) {
    static const std::string neutral = "N", reverse = "R";
    static const std::vector<std::string> forward = [] {
        std::vector<std::string> made;
        for (int i = 1; i <= kMostGears; ++i) made.push_back(std::to_string(i));
        return made;
    }();
    if (gear == 0) return neutral;
    if (gear < 0) return reverse;
    // Gear 1 maps to index 0, and gears above kMostGears share the last entry: 15 shows "12".
    return forward[static_cast<size_t>(std::min(gear, kMostGears) - 1)];
}

void gearsValue::OnFrame() {
    drive::CarController* controller = PlayerCarController(car);
    engine::Text* label = text.Get();
    if (controller && label) label->text = GearText(controller->Gear());
}
