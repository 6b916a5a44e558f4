#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Object;
}  // namespace engine
namespace drive {
class CarController;
}
class TankDriveControl;

/// One entry of the features panel: what it shows and what a tap does. A tap closes the panel afterwards unless
/// `keepOpen` is set.
struct FeatureButton {
    std::string name;   ///< its object's name, which playtests tap
    std::string icon;   ///< icon font name
    std::string label;  ///< the text under the icon, already in the player's language
    /// When set, the text table's key of the label instead, so that the entry follows a change of language.
    std::string textKey;
    std::function<void()> onClick;
    bool keepOpen = false;
    /// For an entry that switches something on and off: whether it is on now. The panel lights the tile in its on
    /// colour while it is, each time it opens and after each tap.
    std::function<bool()> isOn;
};

/// The features panel: a full-screen menu from the HUD's features button that freezes the game while open. Its
/// entries switch displays and tools on and off; any system that offers a feature adds its entry with one call to
/// `AddButton`, so the panel only ever shows what exists.
class funStaffManager : public engine::Single<funStaffManager> {
public:
    engine::Ref<engine::Object> funStaffCanvas;  ///< the panel's screen, inactive while closed
    engine::Ref<engine::Object> entries;         ///< where entry buttons go
    engine::Ref<engine::Object> hud;             ///< the HUD root, hidden while the panel is open
    engine::Ref<engine::Object> survivalView;    ///< the HUD's survival-chance view
    engine::Ref<engine::Image> survivalChanceImg;
    engine::Ref<engine::Image> openablePartsImg;  ///< the entry that shows the dots opening doors and the hood
    engine::Vec4 onSurvivalColor{1, 0.5f, 0.1f, 1};
    engine::Vec4 offSurvivalColor{1, 1, 1, 0.13f};
    float pauseTimeScale = 1;  ///< the time scale when the panel opened
    /// The entry that holds a tank's turret still instead of following the view; only a tank shows it.
    engine::Ref<engine::Image> _tankTurretRotationImage;
    engine::Ref<engine::CanvasGroup> _tankTurretButtonGroup;
    /// Makes an entry's button in the screens' look; the content that builds the panel sets it.
    std::function<engine::Button&(engine::Object& entries, const FeatureButton& entry)> buttonMaker;

    /// Adds an entry at the end of the panel and returns its button (nullptr before the panel is built).
    engine::Button* AddButton(FeatureButton entry);
    bool IsOpen() const { return open_; }
    void openFunStaff();
    void closeFunStaff();
    /// Shows or hides the survival chance on the HUD, then closes the panel.
    void clickSurvivalChance();
    void clickCloseSurvivalChance();
    /// Shows the dots that open the doors and the hood when they are hidden, hides them when shown, then closes
    /// the panel.
    void openOpenables();
    void clickOpenableParts();
    void clickCloseOpenableParts();
    /// Turns every display of the panel off, lets a tank's turret follow the view again and closes the panel.
    void clickNothing();
    /// With a tank: the turret stops following the view, or follows it again; then the panel closes.
    void ClickToggleTurretRotation();
    void SetTurretRotationState(bool active);
    bool TurretRotationActive() const { return _isTurretRotationActive; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Every car load: a tank shows the turret entry with its turret following the view; any other car hides it.
    void CheckTankLoaded(drive::CarController& car);
    void SetTankTurretButtonVisible(bool visible);

    void TintSurvival();
    /// The dots are shown by the car's collision manager, which hides them when the car is changed.
    void TintOpenables();

    /// Lights every switch entry by its state.
    void TintSwitches();

    struct Switch {
        engine::Ref<engine::Image> image;
        std::function<bool()> isOn;
    };
    std::vector<Switch> switches_;
    engine::Ref<TankDriveControl> _currentTank;
    bool _isTurretRotationActive = true;
    bool open_ = false;
    bool slowMotionHeld_ = false;  ///< slow motion drove the time scale when the panel opened
};
