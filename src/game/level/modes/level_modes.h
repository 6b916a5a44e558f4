#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/single.h"

namespace engine {
class Object;
}
class touchDriving;

/// The driving scene's switches behind the settings: the gearbox (automatic in km/h mode, the driver's own in mph
/// mode, as the game has always paired them), the touch steering layout and the picture mode (the top graphics
/// preset, or the fast mode's; a device too weak for the picture mode, `config::lowDevice`, keeps the fast one).
class levelModes : public engine::Single<levelModes> {
public:
    static constexpr int kHdPreset = 2;  ///< the graphics preset of the picture mode

    engine::Ref<touchDriving> controls;
    engine::Ref<engine::Object> lightHD;    ///< extra lights of the picture mode
    engine::Ref<engine::Object> lightFast;  ///< their plainer stand-ins

    /// The automatic gearbox on (`setKMH`) or off (`setMPH`); an electric car keeps its single gear as it is.
    void setKMH() { SetAutomatic(true); }
    void setMPH() { SetAutomatic(false); }
    /// Whether the car being driven changes gear by itself; true without a car or with an electric one.
    static bool Automatic();
    void setArrowsControl();
    void setSteeringWheelControl();
    void setAcceleratorControl();
    void setHdMod();
    void setFastMod();

private:
    static void SetAutomatic(bool automatic);
    void ShowLights(bool hd);
};

namespace engine {
class Toggle;
}

/// The settings' "manual gears" switch in a driving scene: it shows the gearbox of the car being driven whenever its
/// page opens, and turns the automatic off and on through the level's switches.
class GearboxToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Changed(bool manual);
};
