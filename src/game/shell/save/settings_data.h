#pragma once

// The player's settings, the damage rules and the per-car number of customisation slots.

#include <vector>

#include "engine/storage/record.h"
#include "game/shell/save/optional_serializable_value.h"
#include "game/shell/save/saved_bounds.h"

/// The chase camera as the player tuned it (the modified camera), relative to the camera's own settings so that it
/// follows them. The default camera is the camera as made.
struct CameraSettingsData {
    float fieldOfViewOffset = 0;     ///< degrees added to the camera's field of view at a standstill (its least)
    float distanceScale = 1;         ///< times the camera's distance behind the car
    float heightScale = 1;           ///< times its height above the car
    float shakeScale = 1;            ///< times its shake on impacts; 0 keeps it still
    float maxFieldOfViewOffset = 0;  ///< degrees added to its widest field of view, at speed
    float gForceAffect = 0;          ///< 0..1: how far the car's acceleration swings the camera
    /// 1 while the modified camera is in use, 0 for the default one; unset (a save from before the choice): the
    /// modified one exactly when something was tuned.
    OptionalSerializableValue<int> isCustomCameraPreset;

    void Fields(engine::Record& r) {
        r("fieldOfViewOffset", fieldOfViewOffset);
        r("distanceScale", distanceScale);
        r("heightScale", heightScale);
        r("shakeScale", shakeScale);
        r("maxFieldOfViewOffset", maxFieldOfViewOffset);
        r("gForceAffect", gForceAffect);
        r("isCustomCameraPreset", isCustomCameraPreset);
    }
};

struct SettingsData {
    float customRenderDist = 1;      ///< render distance of the custom graphics preset
    float customShadowsDist = 0.2f;  ///< shadow distance of the custom preset
    float interfaceScale = 1;
    float globalVolume = 1;
    OptionalSerializableValue<int> EPM;            ///< performance mode, 1 on, 0 off; unset: the device's default
    OptionalSerializableValue<int> customPreset;   ///< 1 while the custom graphics preset is in use
    OptionalSerializableValue<int> graphicPreset;  ///< unset means preset 1
    int customAnisotropic = 0;  ///< anisotropic choice of the custom preset: off, per texture, forced
    int customAliasing = 0;     ///< anti-aliasing choice of the custom preset: off, 2, 4 or 8 samples
    int controlsType = 0;
    int cutomShadowsType = 0;   ///< shadow choice of the custom preset: off, coarse, medium, fine
    int customResolution = 2;   ///< 3D resolution of the custom preset: half, three quarters, full
    int fps = 60;               ///< kept in the format; nothing reads it
    int resolutionVariant = 2;  ///< kept in the format; nothing reads it
    CameraSettingsData camera;

    void Fields(engine::Record& r) {
        r("customRenderDist", customRenderDist);
        r("customShadowsDist", customShadowsDist);
        r("interfaceScale", interfaceScale);
        r("globalVolume", globalVolume);
        r("EPM", EPM);
        r("customPreset", customPreset);
        r("graphicPreset", graphicPreset);
        r("customAnisotropic", customAnisotropic);
        r("customAliasing", customAliasing);
        r("controlsType", controlsType);
        r("cutomShadowsType", cutomShadowsType);
        r("fps", fps);
        r("resolutionVariant", resolutionVariant);
        r("camera", camera);
        r("customResolution", customResolution);
    }
};

/// How hard crashes hit and whether wheels can come off; the load puts both back to these defaults every time.
struct CarDamageSettingsData {
    float DamageMultiplier = 1;
    bool CanPullWheels = true;

    void Fields(engine::Record& r) {
        r("DamageMultiplier", DamageMultiplier);
        r("CanPullWheels", CanPullWheels);
    }
};

struct SlotsConfigData {
    static constexpr int kDefaultSlotCount = 62;
    static constexpr int kDefaultCredits = 1'000'000;

    /// Entry i: the highest customisation slot in use for car i, so the garage offers slots 0 to it.
    std::vector<int> slots = std::vector<int>(kDefaultSlotCount, 0);
    int credits = kDefaultCredits;  ///< kept in the format; nothing reads it
    int curCarSlot = 0;             ///< kept in the format; nothing reads it

    /// Grows `slots` with zeros to `requiredLength`, keeping its entries; never shrinks.
    void EnsureSlotsCapacity(int requiredLength);

    void Fields(engine::Record& r) {
        r("slots", slots, saved::kPlace);
        r("credits", credits);
        r("curCarSlot", curCarSlot);
    }
};

/// How much the render resolution drops on devices with little memory.
struct ScreenResolutionVariantData {
    int ResolutionVariant = 1;   ///< 0, 1, 2: full, three quarters, half
    int RequireDeviceMb = 5000;  ///< devices with at least this much memory keep full resolution

    void Fields(engine::Record& r) {
        r("ResolutionVariant", ResolutionVariant, engine::Bounds{0, 2});
        r("RequireDeviceMb", RequireDeviceMb, saved::kCount);
    }
};
