#pragma once

#include "game/special/rocket/controls/rocket_car_button.h"

namespace engine {
class Text;
}
class RocketThruster;

/// The boost button: fires the thruster and shows how many charges are left, greyed out when none are.
class RocketThrusterButton : public RocketCarButton {
public:
    engine::Ref<engine::Text> _chargesText;
    engine::Vec4 _readyColor{1, 1, 1, 1};
    engine::Vec4 _emptyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Image> _buttonImage;

    bool IsBound() const override { return static_cast<bool>(_thruster); }

private:
    void OnCreate() override;
    void FindPart(drive::CarController* car) override;
    void RefreshLook() override;
    void Click() override;
    void ShowCharges(int charges, int max);

    engine::Ref<RocketThruster> _thruster;
};
