#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/level/cameras/camera_state.h"

namespace engine {
class Material;
class Mesh;
class Object;
class MeshRenderer;
class Texture;
class Transform;
}  // namespace engine
struct CarCustomizationData;
struct CarData;
class neonRainbow;
class TireDeformation;
namespace drive {
class CarController;
}

/// Keeps the player's car looking alive: pop-up lamps open and close, the tail lamps brighten while braking, the
/// brake discs glow after hard stops, paint and glass get wet in the rain, dirt gathers while the wheels spin in mud
/// until a repair washes it off, and a spiked tyre goes flat with a message on the HUD.
class bodyMesh : public engine::Component {
public:
    /// The player's car's, named when it starts rather than when it is made.
    static inline engine::Ref<bodyMesh> instance;
    /// The renderers of the painted body, and in each the sub-mesh that carries the paint.
    std::vector<engine::Ref<engine::MeshRenderer>> renders;
    std::vector<int> nMatBodys;

    // Pop-up lamps: the moving pods, and the renderers whose slot `idLightsMat` shows lit or unlit glass.
    bool haveMovebleLights = false;
    bool isLightsUp = true;  ///< the pods open by a positive turn about their x axis
    std::array<bool, 2> lightsIsOpen{true, true};
    std::array<float, 2> lightsOpenValue{0, 0};  ///< degrees
    float lightsOpenValueMin = 40;               ///< degrees: the open angle
    float lightsOpenSpeed = 175;                 ///< degrees per second
    std::vector<engine::Ref<engine::Transform>> movebleLight;
    std::vector<engine::Ref<engine::MeshRenderer>> lightsRend;
    int idLightsMat = 0;
    std::shared_ptr<engine::Material> defLightsMat, openLightsMat;
    std::array<bool, 2> headLightEnabled{false, false};

    // Brake lights: the two flares behind the tail lamps, and the tail lamps' own material.
    std::vector<engine::Ref<engine::MeshRenderer>> backlights;
    std::shared_ptr<engine::Material> tailLampMat;
    engine::Vec4 tailLampDim{0.42f, 0.03f, 0.025f, 1};  ///< sRGB: the lamps with the brakes off
    engine::Vec4 tailLampBright{2.4f, 0.16f, 0.1f, 1};  ///< above 1 the tone mapping shows it as a glow
    float backlightBrightnessVal = 0;
    float refBacklights = 0;
    float dampBacklights = 0.1f;  ///< seconds
    engine::Vec4 brakeColor{0, 0, 0, 1};
    float latestBacklightColor = -1;

    // Neon under the car, which may flare up in drifts.
    bool useShineOnDrift = false;
    bool hasAnyNeon = false;
    bool useRainbow = false;  ///< the slot chose the neon that sweeps through colours
    float neonIntensity = 0;
    engine::Ref<neonRainbow> neonGlow;  ///< the glow under the car, lit by the slot's neon

    // Brake discs, front left, front right, rear left, rear right: each wheel's own disc material.
    std::vector<std::shared_ptr<engine::Material>> discSeparateWheels;
    std::array<bool, 4> discGlow{};
    std::array<float, 4> glowVal{};
    std::array<engine::Vec4, 4> brakeGlowLatest{};

    std::shared_ptr<engine::Material> glassFrontMat, glassBodyMat, bodyMat, rimsMat, rubberMat;
    int cameraState = -2;     ///< -2 none, -1 driver view, 0 close, 1 far, 2 hood
    bool _isFreeCam = false;  ///< the drone is up: the glass is seen from outside whatever the view
    float latestWet = 0, carWet = 0;
    float carDirt = 0;  ///< 0..1
    std::array<bool, 4> explodedRubber{};

    // The saved look of the car's customisation slot, applied at its first frame.
    std::string licensePlateText = kDefaultPlate;
    std::shared_ptr<engine::Material> plateMat;          ///< the number plates' faces, which show `licensePlateText`
    float metal = 0.5f, gloss = 0.75f;                   ///< the paint's finish when the slot stores none
    float shinesIntensity = 0.35f, shinesVisible = 900;  ///< its flakes' sparkle and density
    static constexpr const char* kDefaultPlate = "ZAVAV";

    // The wheels: which set of the garage and which rim of it, drawn on the four rims and on the wheels that fly off.
    int curCar = 24;    ///< the car this body belongs to, for its catalogue record
    int rimsN = 0;      ///< rim of the set
    int tyreTypeN = 0;  ///< wheel set, "wheels/wheel" + this
    std::vector<engine::Ref<engine::MeshRenderer>> rimsVisuals;  ///< the four rims: left front, right, rear left, right
    std::vector<engine::Ref<engine::MeshRenderer>> separateRims;   ///< the rims of the wheels a crash tears off
    std::vector<engine::Ref<engine::MeshRenderer>> separateTyres;  ///< and their tyres
    engine::Vec3 rimsFit{1, 1, 1};  ///< the scale that fits a set's rim, made at one size, to this car's tyres

    /// The car wears soft tyres wherever it is driven: each wheel's rubber gives way to "softWheels/tire" +
    /// `tyreTypeN`, fitted to this car's tyre, which flattens under load and when punctured.
    bool softTyres = false;
    std::array<engine::Ref<TireDeformation>, 4> softTires;  ///< front left, front right, rear left, rear right
    static constexpr const char* kSoftTyrePath = "softWheels/tire";

    /// Cars whose scratch pattern runs a quarter turned on the body's layout, and the pattern's repeats across it.
    std::vector<int> turnedScratchCars{21, 27};
    static constexpr engine::Vec4 kScratchScale{6, 2, 0, 0}, kTurnedScratchScale{5, 15, 0, 0};

    bool garageMode = false;  ///< where no level driver is, the brake lights are off and the neon rests
    bool storeMode = false;   ///< in the store and the screen maker nothing moves

    /// Puts the weather's wetness on paint and glass as seen from the current view and drone.
    void ChangeWetMaterial(bool isFreeCam);
    /// One physics step of a wheel skidding on dirt.
    void addDirtToCar();
    /// A full repair: dirt off, the windscreen whole.
    void repair();
    /// Wheel `n` (0..3) runs over spikes: it goes flat, with a notice on the HUD.
    void explodeRubber(int n);
    /// Wheel `n` (0..3) pumped up again by the spikes' own respawn rule: round, and spikes burst it again.
    void InflateRubber(int n);
    void setShineOnDrift(bool on) { useShineOnDrift = on; }
    void OnCameraViewChanged(int state);
    /// Points the scratch mask at the body's paint and clears it, and lays the scratch pattern as the car wants it.
    void setMats();
    /// Applies the slot's saved record: rim colour, neon, glass tint and plate, then the painted decal and paint.
    void SetUpCustomisation(const CarCustomizationData& record);
    /// The slot's painted decal and its paint, finish, plate and rim colour, when a paint file exists for it.
    void loadAll(const CarCustomizationData& record);
    /// Lights the glow under the car in the slot's neon colour, sweeping through colours when the slot asks.
    void lightNeon(const CarCustomizationData& record);
    void loadProperties(const CarCustomizationData& record);
    void loadPlate(const CarCustomizationData& record);
    /// Camber in degrees of both front wheels (`n` 0) or both rear ones (any other `n`).
    void setCumber(int n, float value);
    /// The local height in metres of both front (`n` 0) or both rear wheels' suspension mounts; a repair keeps it.
    void setHeight(int n, float value);
    /// Draws `licensePlateText` on the number plates.
    void showPlate();
    void loadWheels(const CarCustomizationData& record);
    /// Shows `texture` as the body's decal; the body owns it from now on.
    void SetOwnedDecalTexture(std::shared_ptr<engine::Texture> texture);
    void OnDroneSwitched(bool flying);

    /// The paint's finish and the decal's sheen from the car's catalogue record, the body's material made before.
    void loadCatalogueFinish(const CarData& car);
    /// The decal of a save from before paint files: base64 picture text in the record; none when it does not decode.
    static std::shared_ptr<engine::Texture> DecodeLegacyPaint(const std::string& carpaint);
    /// Loads the wheel set `tyreTypeN`, keeps the rim `rimsN` of it and shows it; the set is released again.
    void loadTyresType();
    void setRubberType(int n);
    /// Shows rim `n` of the current set on every wheel; an index the set lacks leaves the wheels without a rim.
    void setRimsVisuals(int n);
    /// Puts the current set's tyre, fitted to this car, and its rubber on every mounted wheel.
    void setTyreVisuals();
    std::shared_ptr<engine::Mesh> GetRimMesh(int i);
    std::shared_ptr<engine::Texture> GetRimAo(int i);
    /// Puts a soft tyre in place of each wheel's rubber, which is hidden; the car's shown rubber from then on.
    void loadSoftTires();

    /// The message shown for a flat tyre: this template with the wheel's index appended, under `messageParent`.
    static constexpr const char* kFlatTyreMessage = "msg/deflateWheels/msg";
    /// Where the HUD shows its messages; set by the driving HUD.
    static inline engine::Ref<engine::Object> messageParent;
    /// Puts up the message of that template under `messageParent`, when the HUD has a place and the template exists.
    static void ShowMessage(const char* templatePath);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    void checkLightsStatus();
    void backLighting();
    void neonShining();
    void brakinGlowing();
    void WriteDirt();
    void OnWeatherChanged() { ChangeWetMaterial(_isFreeCam); }
    void OnCarReset();
    void OnCameraView(CameraState state);

    /// The tyre set the one cached rim comes from; other rims are loaded from the set again on demand.
    int _rimsCacheTyreType = -1, _cachedRimIndex = -1, _cachedAoIndex = -1;
    std::shared_ptr<engine::Mesh> _cachedRimMesh;
    std::shared_ptr<engine::Texture> _cachedRimAo;
    std::shared_ptr<engine::Mesh> _cachedTyreMesh;          ///< the set's tyre, at the size it is made
    std::shared_ptr<engine::Material> _cachedTyreMaterial;  ///< and its rubber
    engine::Vec3 _cachedRimsLocalScale{1, 1, 1};

    engine::Ref<drive::CarController> car_;
    std::shared_ptr<engine::Texture> ownedDecal_;
};
