#include "game/hud/survival_label.h"

#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/damage/meter/survival_chance.h"

namespace {
constexpr int kFull = 100;  ///< percent
}

void survivalLabel::OnFrame() {
    survivalChance* chance = meter.Get();
    if (!chance) return;
    int percent = std::clamp(chance->chance, 0, kFull);
    if (engine::Image* fill = bar.Get()) {
        float share = static_cast<float>(percent) / kFull;
        fill->fillAmount = share;
        fill->color = glm::mix(wreckedColor, healthyColor, share);
    }
    if (percent == shown_) return;  // no text is made while the value holds
    shown_ = percent;
    if (engine::Text* label = text.Get()) {
        label->text = std::to_string(percent) + "%";
        label->color = colors[static_cast<size_t>(BandOf(percent))];
    }
}
