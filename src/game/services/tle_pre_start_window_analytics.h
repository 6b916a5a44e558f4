#pragma once

#include <string_view>

#include "engine/scene/component.h"

enum class CarSelectedType;

/// Reports what the player does on a time-limited event's prestart screen.
class TlePreStartWindowAnalytics : public engine::Component {
public:
    void OnPreStartWindowOpened(std::string_view tleName);
    /// "play" for a car that was drivable, "reward" for one an ad opened; nothing for any other kind.
    void OnPreStartWindowClosedByCarSelection(std::string_view tleName, CarSelectedType carSelectedType);
    void OnPreStartWindowClosedBackButton(std::string_view tleName);
};
