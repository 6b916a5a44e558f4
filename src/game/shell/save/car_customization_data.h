/*
 * Describes how a car's look is saved: a CarCustomizationHolder names the car and owns a list of
 * CarCustomizationData, one for each slot. Both hand their members to an engine::Record through
 * Fields, under keys spelled exactly like the members.
 */
#pragma once

// A car's saved look, one record per customisation slot.

#include <deque>
#include <string>

#include "engine/storage/record.h"
#include "game/shell/save/colour.h"
#include "game/shell/save/optional_serializable_value.h"
#include "game/shell/save/saved_bounds.h"

// Most settings are wrapped in OptionalSerializableValue; carSlot, useHolo, plate and carpaint are
// plain and so hold a value at all times.
struct CarCustomizationData {
    int carSlot = 0;
    OptionalSerializableValue<int> rimsN;  ///< rim model
    OptionalSerializableValue<int> tireN;  ///< tyre model
    // This and shineOnDrift are stored as integers, unlike the plain bool useHolo.
    OptionalSerializableValue<int> neonRainbow;
    OptionalSerializableValue<int> shineOnDrift;
    bool useHolo = false;  ///< holographic paint
    // A default Colour has all four channels at 0, which is itself a storable colour, so the bare
    // value could not tell whether one had been chosen.
    OptionalSerializableValue<Colour> rimcolor;
    OptionalSerializableValue<Colour> neon;
    OptionalSerializableValue<Colour> glass;
    OptionalSerializableValue<Colour> carcolM;  ///< main body colour
    OptionalSerializableValue<Colour> carcolS;  ///< secondary body colour
    OptionalSerializableValue<Colour> colorPaint0;
    OptionalSerializableValue<Colour> colorPaint1;
    OptionalSerializableValue<Colour> colorRim;
    OptionalSerializableValue<float> cumberf;  ///< camber, front
    OptionalSerializableValue<float> cumberb;  ///< camber, back
    OptionalSerializableValue<float> distf;    ///< wheel offset, front
    OptionalSerializableValue<float> distb;    ///< wheel offset, back
    OptionalSerializableValue<float> secondIntensity;
    OptionalSerializableValue<float> secondScale;
    OptionalSerializableValue<float> holoval;
    OptionalSerializableValue<float> metal;
    OptionalSerializableValue<float> gloss;
    OptionalSerializableValue<float> shinesIntensity;
    OptionalSerializableValue<float> shinesVisible;
    std::string plate = "ZAVAV";  ///< licence-plate text
    std::string carpaint;         ///< Base64 paint image of older saves, applied when not empty

    // A new member needs its own line here, or the record never sees it. Keep the key strings as
    // they are, odd spellings such as "cumberf" included, since values are stored under them.
    void Fields(engine::Record& r) {
        r("carSlot", carSlot, saved::kPlace);
        r("rimsN", rimsN);
        r("tireN", tireN);
        r("neonRainbow", neonRainbow);
        r("shineOnDrift", shineOnDrift);
        r("useHolo", useHolo);
        r("rimcolor", rimcolor);
        r("neon", neon);
        r("glass", glass);
        r("carcolM", carcolM);
        r("carcolS", carcolS);
        r("colorPaint0", colorPaint0);
        r("colorPaint1", colorPaint1);
        r("colorRim", colorRim);
        r("cumberf", cumberf);
        r("cumberb", cumberb);
        r("distf", distf);
        r("distb", distb);
        r("secondIntensity", secondIntensity);
        r("secondScale", secondScale);
        r("holoval", holoval);
        r("metal", metal);
        r("gloss", gloss);
        r("shinesIntensity", shinesIntensity);
        r("shinesVisible", shinesVisible);
        r("plate", plate);
        r("carpaint", carpaint);
    }
};

/// The saved customisations of one car.
struct CarCustomizationHolder {
    int carIndex = 0;  ///< car identifier
    // The slot is identified by each entry's carSlot, not by its position here; nothing in this
    // type keeps the slots unique or sorted.
    std::deque<CarCustomizationData> CarCustomizations;

    void Fields(engine::Record& r) {
        r("carIndex", carIndex, saved::kPlace);
        r("CarCustomizations", CarCustomizations);
    }
};
