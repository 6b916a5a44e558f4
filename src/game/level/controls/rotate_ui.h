#pragma once

#include "engine/math/vector.h"
#include "game/level/controls/finger_control.h"

namespace engine {
class RectTransform;
}

/// A dial-and-drag handle of the decal editor, in one of three roles: a rotator (the finger turns it about
/// `center` and `steeringWheelAngle` follows, counter-clockwise up), a sizer (dragged away from `center` it grows
/// `size`, pulled in it shrinks, and it springs back to its rest place on release), or a mover (the decal editor
/// reads where it is). The handle rides under the finger while held and goes back to its rest place, kept under its
/// parent, when let go. Finger positions are screen pixels.
class rotateUI : public fingerControl {
public:
    float input = 0;                              ///< a copy of the angle, each frame
    float steeringWheelAngle = 0;                 ///< degrees, turned so far
    float steeringWheelCenterDeadZoneRadius = 5;  ///< pixels round the centre where turning stops
    engine::Ref<engine::RectTransform> center;    ///< the dial's pivot and the sizer's reference
    engine::Vec2 originalPosition{0};  ///< rest place under the parent: set for a sizer, else taken at the start
    float steeringWheelTempAngle = 0, steeringWheelNewAngle = 0;
    bool steeringWheelPressed = false;
    engine::Vec2 steeringWheelCenter{0};
    engine::Vec2 steeringWheelTouchPos{0};
    bool checkRot = false;  ///< the handle's image turns with the angle
    float dist = 0, distOriginal = 0, distCheck = 0;
    float size = 1, sizeVal = 1, sizeAddMax = 1, lowerValue = 2, minVal = 0, maxVal = 10;
    bool sizer = false;
    engine::Ref<rotateUI> moverDecal;  ///< while the mover is held this handle ignores presses
    bool limited = false;              ///< the angle stays within 0..360
    bool sizerX = false, sizerY = false;

    /// The finger's angle from straight up about `centre`, 0..180 either side, 0 for a finger on the centre.
    static float FingerAngle(engine::Vec2 finger, engine::Vec2 centre);
    /// How far a handle has moved from its rest distance to the centre: the change, divided by `lower` inwards.
    static float DistanceChange(float distance, float restDistance, float lower);
    /// The size for that change: the committed size grown by `addMax` per rest distance, within min..max.
    static float SizeFor(float committed, float change, float restDistance, float addMax, float min, float max);
    /// The dial's angle after the finger's angle from up went from `previous` to `now`: a finger right of the
    /// centre turning away from up turns the dial clockwise (down), left of it counter-clockwise (up).
    static float Turned(float angle, float previous, float now, bool rightOfCentre, bool limited);

    float GetSteeringWheelInput() const { return steeringWheelAngle; }
    bool isSteeringWheelPressed() const { return steeringWheelPressed; }
    /// Puts the handle back at its rest place.
    void setOriginalPos();
    /// Sets the sizer's range for a decal: size 3 x origin, at most 5 x max, at least min (small decals) or 5 x min.
    void recalculateValues(float min, float max, float origin);
    /// One frame of the handle's work (the UI runs it each frame).
    void OnUiUpdate(float seconds) override;

private:
    void OnStart() override;
    void OnDisable() override;
    void Pressed(engine::Vec2 pointer) override;
    void Moved(engine::Vec2 pointer) override { steeringWheelTouchPos = pointer; }
    void Released() override;

    bool MoverHeld() const;
    engine::Vec2 ScreenPlace() const;
    void PlaceAtScreen(engine::Vec2 pixel);
    float LocalDistance() const;
    /// The finger's distance from the centre, in canvas units.
    float FingerDistance() const;
};
