#pragma once

// The kit's dashboard: a clockwise speed dial and a counter-clockwise rpm dial of filled-arc segments with their
// scale numbers, big speed, rpm and gear read-outs, bars for power, torque, oil and fuel, and warning lamps. It
// shows only the values in its own fields: whatever drives the car fills them (`KitDashboardFeed` does for a kit
// car).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/text/fonts.h"

namespace engine {
class Image;
class Object;
class Text;
class Texture;
}  // namespace engine

struct PanelEnums {
    enum class TurnDirection { cw, ccw };
    enum class SpeedUnits { Km, Mile };
};

class KitIndicatorPanel : public engine::Component {
public:
    /// The two dials' scale numbers and segments, which the panel makes itself.
    struct panelSection {
        int speedSubSegCount = 0, rpmSubSegCount = 0, speedSubTextCount = 0, rpmSubTextCount = 0;
        int maxSpeed = 0, maxRpm = 0, radialDistance = 0;
        std::vector<engine::Ref<engine::Image>> speedSectionsImg, rpmSectionsImg;
        std::vector<engine::Vec4> speedSegmentColors, rpmSegmentColors;
        std::vector<engine::Ref<engine::Text>> speedSubs, rpmSubs;

        void CreateFields(KitIndicatorPanel& panel);
        void update(int speed, int rpm, int radialDistance);
    };

    // ---- timing ----
    float dataUpdateSpeed = 100;  ///< ms between two refreshes of the read-outs
    double lastUpdateTime = 0;    ///< s of unscaled time at the last refresh
    int rpmMultiplier = 100;

    // ---- colours ----
    engine::Vec4 deactiveColor{0.2f, 0.2f, 0.2f, 1}, activeColor{0.2f, 0.8f, 0.3f, 1}, inUseColor{1, 0.7f, 0.1f, 1},
        longLightColor{0.2f, 0.4f, 1, 1}, fogLightColor{0.3f, 0.9f, 0.4f, 1}, warningColor{0.95f, 0.25f, 0.2f, 1},
        normalColor{1}, carColor{1};

    // ---- values ----
    int maxTorque = 1, maxHp = 1, maxRpm = 8000, maxSpeed = 240;
    int speed = 0, rpm = 0, torque = 0, hp = 0;
    int oilLevel = 100, fuelLevel = 100;  ///< percent
    std::string gear = "N";

    // ---- lamps ----
    bool mainLong = false, mainShort = false, mainFog = false, engineError = false, electiricalError = false;
    bool absEnable = false, tcsEnable = false, absInUse = false, tcsInUse = false;

    // ---- images ----
    engine::Ref<engine::Image> absIndImg, tcsIndImg, longIndImg, shortIndImg, fogIndImg, motorIndImg, electricIndImg;
    engine::Ref<engine::Image> hpImg, torqueImg, oilImg, fuelImg;  ///< filled bars
    engine::Ref<engine::Image> lightsIcon, carImg;

    // ---- texts ----
    engine::Ref<engine::Text> OilTxt, FuelTxt, gearTxt, speedMainTxt, rpmMainTxt, speedUnit, rpmUnit;
    engine::FontFamily fontAsset = engine::FontFamily::Interface;  ///< of the dials' numbers
    engine::Vec4 textColor{1};

    // ---- dial layout ----
    PanelEnums::SpeedUnits SpeedUnits = PanelEnums::SpeedUnits::Km;
    engine::Ref<engine::Image> positionReferanceForSpeedTexts, positionReferanceForRpmTexts;  ///< the dials' bases
    int speedSubTextCount = 6, speedSubSegCount = 6, rpmSubTextCount = 8, rpmSubSegCount = 8;
    int distanceFromCenter = 100;  ///< canvas units from a dial's centre to its numbers
    int rpmRate = 1000;            ///< rpm numbers are divided by this
    int radialDistance = 270;      ///< degrees a dial sweeps
    int fontSize = 22;
    std::vector<engine::Vec4> speedColors, rpmColors;  ///< one per segment

    panelSection panel;
    float torqueLerp = 0, hpLerp = 0;

    /// The angle, in degrees, a dial of `maximum` over `sweep` degrees shows for `value`, in whole degrees.
    static int NeedleAngle(int value, int maximum, int sweep);

private:
    void OnStart() override;
    void OnFrame() override;
    void initialize();
    void checkIndicators();
    /// The counts and maxima the dials divide by, each at least 1: a zero would divide by zero.
    void GuardDivisors();
};

/// Reloads the scene it is in, for a button.
class SceneLoader : public engine::Component {
public:
    void ReloadScene();
};
