#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Object;
class RectTransform;
class Transform;
}  // namespace engine
class FlyButton;
class funStaffManager;
class gameplayManager;
class RespawnButtonAnimation;
class TurretShotButtton;
class RocketAutoLandButton;
class RocketGasBarView;
class RocketJumpButton;
class RocketThrusterButton;
class RocketWallDriveButton;

/// The root of the driving HUD: a directory of its views, so that any part of a driving scene reaches a HUD element
/// through `Instance` instead of searching the scene, and the one switch that shows or hides the whole HUD. Views
/// of modes a map does not play stay built and hidden, so that a mode that comes to the map finds them in place.
class GameplayUiHolder : public engine::Component {
public:
    /// The live HUD root; a second HUD that goes never clears the first.
    static inline engine::Ref<GameplayUiHolder> Instance;

    engine::Ref<engine::RectTransform> rectTransform;  ///< the root's own rectangle, taken at creation
    engine::Ref<engine::Button> _featuresViewButton;   ///< opens the features panel
    engine::Ref<engine::Button> ChangeCarButton;       ///< opens the car selection (required)
    engine::Ref<engine::Button> MinimapView;           ///< the minimap's frame: a tap pauses (required)
    engine::Ref<engine::Object> SurvivalChanceView;    ///< toggled by the features panel
    engine::Ref<engine::Object> TimeChanger;           ///< the slow-motion speed slider's panel
    engine::Ref<engine::Object> NitroButton;           ///< hidden for an electric car
    engine::Ref<::RespawnButtonAnimation> RespawnButtonAnimation;
    engine::Ref<engine::Canvas> CanvasScaler;         ///< its reference width is the interface size
    engine::Ref<engine::Canvas> MainCanvas;           ///< switched off when a scenario level ends
    engine::Ref<engine::CanvasGroup> CanvasGroup;     ///< live only while the interface settings preview the HUD
    engine::Ref<engine::Transform> MsgParent;         ///< short message pop-ups are made under it
    engine::Ref<FlyButton> flyButton;                 ///< shown while the car can fly
    engine::Ref<TurretShotButtton> turretShotButton;  ///< shown while the car carries a cannon

    // The views of the modes that come to a map: each is built hidden and shown by its mode.
    engine::Ref<engine::Object> UnderwaterView;
    engine::Ref<engine::Object> ScenarioLevelTextView;
    engine::Ref<engine::Object> JeepPitchDegreesView;
    engine::Ref<engine::Object> NeedMoreSpeedView;
    engine::Ref<engine::Object> CheckpointMarkerView;
    engine::Ref<engine::Object> BotMarkerView;
    engine::Ref<engine::Object> StraightRaceProgressBar;
    engine::Ref<engine::Object> InfinityIcon;
    engine::Ref<engine::Object> HighSpeedIndicatorView;
    engine::Ref<engine::Object> ReverseMovementDetectorView;
    engine::Ref<engine::Object> TimeTrackScenarioView;
    engine::Ref<engine::Object> AutoRespawnView;
    engine::Ref<engine::Object> RaceWithBotScenarioSlidersView;
    engine::Ref<engine::Object> RaceWithBotScenatioPanelsView;
    engine::Ref<engine::Object> ArenaScenarioWinView;
    engine::Ref<engine::Object> ArenaScenarioProgressBar;
    engine::Ref<engine::Object> ScenarioView;
    engine::Ref<engine::Object> FailScenarioPopUp;

    // The rocket car's controls: each shows itself only on a car with its rocket part.
    engine::Ref<::RocketJumpButton> RocketJumpButton;
    engine::Ref<::RocketThrusterButton> RocketThrusterButton;
    engine::Ref<::RocketWallDriveButton> RocketWallDriveButton;
    engine::Ref<::RocketAutoLandButton> RocketAutoLandButton;
    engine::Ref<::RocketGasBarView> RocketGasBarView;

    /// Called once by the scene's rig after the HUD is built: the features button opens `features`, the change-car
    /// button asks `level` for the car selection and a tap on the minimap pauses. Listeners stay as long as the HUD.
    void Initialize(funStaffManager& features, gameplayManager& level);
    void Show();
    void Hide();

private:
    void OnCreate() override;
    void OnDestroy() override;
};
