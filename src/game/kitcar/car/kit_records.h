#pragma once

// The plain records of the kit car: its grounds, dust kinds, telemetry, sound filters and skid-mark settings.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/wheel_collider.h"
#include "game/kitcar/car/kit_curve.h"

namespace engine {
class Material;
class Object;
class Texture;
class Transform;
}  // namespace engine
class KitVisualEffect;

/// One kind of ground the car knows: what its dust looks like and whether it takes burnouts and skid marks. A contact
/// matches when the name of the ground collider's material contains the name of `PhysicMaterial`.
struct GroundMaterial {
    std::string Name;  ///< "default" names the fallback for grounds nothing else matches
    engine::PhysicsMaterial PhysicMaterial;
    std::shared_ptr<engine::Texture> TireDustTexture;
    engine::Gradient GradientForVfxDust;
    engine::Vec4 ColorForVfxDust{1};
    int TiresCountOnTheGround = 0;  ///< wheels on it this step
    bool EnableTireBurnout = true;
    bool EnableSkidMarks = true;
    float DustDensity = 1;
    engine::Vec2 StartLifeTime{2, 4};  ///< seconds, shortest and longest
    float InitialSpeedMultiplier = 4;
    float ParticleDragCoEff = 2;
    float Size = 1;  ///< m
    KitCurve SizeOverLifeTime;

    /// Whether a ground collider's material of this name is this ground.
    bool Matches(const std::string& contactMaterial) const;
};

/// One dust kind of a frame: a ground and how many wheels raise it.
struct GrundMaterialDataForTireVFX {
    int ID = 0;  ///< the ground's identity (its material's name hash)
    int materialDensity = 0;
    std::string material;  ///< the ground's material name
    std::shared_ptr<engine::Texture> texture2Ds;
    engine::Gradient gradient;
    engine::Vec4 color{1};
    engine::Vec2 startLifeTime{2, 4};
    float InitialSpeedMultiplier = 0;
    float ParticleDragCoEff = 0;
    KitCurve SizeOverLifeTime;
    float size = 1;
    float dustDensity = 1;
};

/// The tyre dust's small pool of effects, one per ground kind in use.
struct TireParticleSytem {
    int maxVfxCount = 2;
    std::vector<engine::Ref<KitVisualEffect>> vfxs;
    std::vector<GrundMaterialDataForTireVFX> dustDatas;

    int GetTotalDensity() const;
    void InitializeTireDustVfxs();
};

/// Engine-sound filters at one camera position.
struct SoundFilters {
    float EngineMasterVolume = 1;
    float EngineLowPassCutOffLow = 3800;    ///< Hz
    float EngineLowPassCutOffHigh = 22000;  ///< Hz
    KitCurve EngineDistortionLevel;
    float OtherSoundsVolume = 1;
    float OtherLowPassCutOff = 3800;  ///< Hz
    KitCurve OtherDistortionLevel;
};

struct SoundFilterSets {
    std::vector<SoundFilters> SoundsAtCamPositions;  ///< indexed by the car's camera position
};

/// How the per-wheel skid strips are laid.
struct SkidController {
    float Width = 0.3f;    ///< m across
    float Length = 0.5f;   ///< m between two pairs of the strip
    float Height = 0.02f;  ///< m above the ground
    int MaxSection = 100;  ///< vertices a strip keeps
    std::shared_ptr<engine::Material> Material;
};
