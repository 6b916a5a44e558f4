#pragma once

/// The kit car's enumerations. Several are declared for settings and sound layers that live outside the kit.
struct Enums {
    enum class TurnSignal { Off, Left, Right, All };
    enum class CarDirection { Forward, Backward, None };
    /// Idle: the engine revs freely and the brakes hold the car; LaunchControl: brakes on while the engine is
    /// pre-loaded; ReadyToGo: driving.
    enum class LaunchControlMode { Idle, LaunchControl, ReadyToGo };
    enum class GearBoxControlMode { Auto, Manual };
    enum class ClutchControlMode { Auto, Manual };
    enum class ShiftDirection { Up, Down, Empty };
    enum class TorqueType { Engine, Wheel };
    enum class FrictionType { Side, Forward };
    enum class SpeedType { Km, Mile };
    enum class TurnDirection { cw, ccw };
    enum class Axis { x, y, z };
    enum class Directions { Forward, BackWard, Left, Right };
    enum class CalledFunction { Update, FixedUpdate, LateUpdate };
    enum class SoundType { None, ExhaustPat, TurboCoolDown, ShiftUp, ShiftDown, HardCrash, SoftCrash, Scratch, Bump };
    enum class MaterialForSound { Default, Asphalt, Stone, Wood, Metal, Terrain, Foliage, Grass };
};
