#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class KitCarController;
class KitIndicatorPanel;

/// Fills a kit dashboard from a kit car every frame: speed, rpm, gear, power and torque, the ABS lamp, fuel.
class KitDashboardFeed : public engine::Component {
public:
    engine::Ref<KitCarController> car;
    engine::Ref<KitIndicatorPanel> dashboard;
    float fuelPerThrottleStep = 0.0001f;  ///< percent of the tank one physics step at full throttle burns

    /// The gear as the dashboard shows it: "R" reversing, "N" standing with the clutch open, else 1 up.
    static std::string GearText(const KitCarController& car);

private:
    void OnFrame() override;
};
