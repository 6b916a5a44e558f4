#pragma once

#include <memory>
#include <utility>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Camera;
class Image;
class Object;
class RigidBody;
class Texture;
}  // namespace engine
namespace drive {
struct CameraFlags;
class CarController;
class FollowCamera;
}  // namespace drive
class deformationTest;
class showcaseStats;
class SpawnPointsHolder;
class SpawnPointsHolderSO;
class speedMarker;
struct CarData;
struct ScenarioData;

/// The driving scene's level driver: it spawns the player's car from its catalogue record and changes it on request.
/// Components of driving scenes switch themselves off when no level driver exists (menus, garage).
class gameplayManager : public engine::Single<gameplayManager> {
public:
    /// A finishing speed marker of the current level was passed, fast enough or not.
    static inline engine::Event<> OnCrossSpeedMarker;
    /// True: a speed check of the current level starts at its start marker; false: it ends at its finish.
    static inline engine::Event<bool> OnCheckYourSpeed;
    /// The showroom opened over the level, and closed again (by its close button or its drive button).
    static inline engine::Event<> OnShowCarSelection;
    static inline engine::Event<> OnHideCarSelection;
    static inline engine::Event<drive::CarController&> OnChangeCar;
    /// Raised every time a car is instantiated: at the first spawn and in each car change, before `OnChangeCar`.
    static inline engine::Event<drive::CarController&> OnCarLoaded;
    /// The showroom is leaving for the paint shop.
    static inline engine::Event<> OnOpenCustomization;

    /// An instance exists and its car is alive.
    static bool HasPlayerCar();
    /// For a component of a driving scene or of the player's car: where no level driver exists (menus, the garage's
    /// display car) it switches `component` off and answers false.
    static bool SwitchOnlyWhereDriven(engine::Component& component);
    /// The camera the player looks through: the level's main camera, else the first camera that draws to the
    /// screen; a tap on the screen aims along it.
    static engine::Camera* PlayerView();
    /// An instance exists and a car change is running: readers of `car` wait.
    static bool IsChangingCar();

    float saveFarClipPlane = 5000;                  ///< metres: the main camera's far plane in normal play
    float glassReflection = 1;                      ///< how strongly the player car's glass reflects the level
    std::shared_ptr<engine::Texture> glassCubemap;  ///< the level's sky the glass reflects; none keeps the glass's own
    float curGray = 1;                              ///< the level's tyre smoke: 1 white, lower greyer
    engine::Ref<engine::Object> loadCarUI;          ///< overlay shown while the car changes
    engine::Ref<engine::Image> brandCarImage;       ///< the brand logo of the car being loaded, on that overlay
    engine::Ref<engine::Object> loadedcar;          ///< the instantiated car
    engine::Ref<drive::CarController> car;          ///< the car controller of `loadedcar`
    engine::Ref<deformationTest> deform;            ///< the damage owner on the car
    engine::Ref<drive::FollowCamera> cam;           ///< the chase camera
    engine::Ref<engine::Camera> camMain;
    engine::Ref<engine::Object> gameplayCanvas;  ///< the HUD root, hidden during a car change
    engine::Ref<engine::Object> nitroBTN;        ///< the nitro button, hidden while the car is electric
    engine::Ref<showcaseStats> carSelection;     ///< the showroom the change-car button opens
    /// Set when a car has just been spawned: the next repair leaves it where it stands.
    bool loadedNewCar = false;
    engine::Vec3 savePos{0};
    engine::Quat saveRot{1, 0, 0, 0};
    /// The spawn slot the player chose on this map.
    engine::Ref<engine::Transform> spawnPoint;
    /// Spawn and respawn at `CustomSpawnPoint` instead of the chosen slot.
    bool _useCustomSpawnPoint = false;
    engine::Ref<engine::Transform> _customSpawnPoint;
    engine::Ref<engine::Transform> CustomSpawnPoint;
    /// The scene's respawn points, if it has any: a respawn then takes the one nearest to the car.
    engine::Ref<SpawnPointsHolder> _spawnPointsHolder;
    /// The spawn poses of the maps by scene and slot, loaded at creation.
    std::shared_ptr<const SpawnPointsHolderSO> _spawnPointsHolderSO;
    /// The scenario a driving scene stands for when it is entered without a launch (free roam).
    std::shared_ptr<const ScenarioData> DefaultScenarioData;

    /// Instantiates "gameplay/car" + `config::curcar` at the pose, lays its catalogue record over the controller's
    /// sheet and raises `OnCarLoaded`. A car there is no template of (a saved or remote choice the catalogue has
    /// since lost) is logged and the default car is driven instead.
    void LoadCar(engine::Vec3 position, engine::Vec3 eulerDegrees);
    /// The showroom's load button: shows the overlay and changes to car `id`.
    void loadNewCar(int id);
    /// Starts the car change unless one runs; the change spawns whatever `config::curcar` holds at its last step.
    void ChangeCar();
    /// Where a full repair puts the car (position, Euler degrees): the custom point; else, in a scene with respawn
    /// points, the one nearest to the car (the earlier on equal distances); else the spawn table's pose of the chosen
    /// map and slot (or of this map's first slot); else, in a scene the table does not know, its own `spawnPoint`.
    std::pair<engine::Vec3, engine::Vec3> GetPlayerSpawnPoint() const;
    void SetCustomSpawnPoint(engine::Transform& point);
    /// Puts the car, standing still, where a level's first spawn puts it: at `GetPlayerSpawnPoint`, a little above
    /// it on a map's slot. A scenario level calls it once its content has moved the start place.
    void PlaceCarAtStart();
    /// The HUD's change-car button: opens the showroom (`OpenCarSelection`).
    void clickOpenSelectCar() { OpenCarSelection(); }
    /// Opens the showroom, except while a run is being recorded: a take holds one car from its start to its end.
    /// The level falls silent under it.
    void OpenCarSelection();
    /// The showroom closed without a new car: the level's sound comes back.
    void clickCloseSelectCar();
    /// Points the chase camera at the current car.
    void UpdateCameraCar();
    /// The car's body, or none while there is no car.
    engine::RigidBody* CarBody() const;
    /// The level of the run being played (the session's launch arguments).
    int ScenarioLevelIndex() const;
    /// The car passed an armed speed marker that asks for `speed` km/h and pays `reward`: breaks its glass, takes
    /// the speed photo and tells the level's speed rules, by the kind of marker (start, finish or plain) and by
    /// whether the car is strictly faster. `marker` is the marker's visual, hidden while the photo is shown.
    void checkSpeedMarker(int speed, engine::Object* marker, int reward, speedMarker& speedmarker);

private:
    /// The first spawn's pose: the spawn point, lifted a little on a map's slot.
    std::pair<engine::Vec3, engine::Vec3> StartPose() const;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    engine::Routine ChangeCarRoutine();
    void ShowChangeOverlay(bool shown);
    /// The HUD's parts that depend on the car: the nitro button (not for an electric car) and the pitch readout
    /// (off-road cars only).
    void ShowHudFor(const CarData& record);
    void ShowBrandOf(const CarData& record);
    void HideSirenButton();
    /// The level's buses back at the player's volume.
    static void RestoreVolume();

    bool _isChangingCar = false;
};

/// The chase camera's flags for what the car is doing: throttle, flight, gear change and brakes.
void FeedCameraFlags(const drive::CarController& car, drive::CameraFlags& flags);
