#pragma once

/// How often the collision tick runs at a speed, in seconds: a node must not cross more than about a seventh of a
/// millimetre per metre per second between ticks, so the period is 1 / (7 v), between the fine and the coarse step.
/// `speed` is the car's (plus that of the fastest thing pressing on it) in m/s; at rest, the coarse step.
float CollisionTickPeriod(float speed);
/// Whether the speed has moved far enough from the one the tick was last set for to set it again (m/s).
bool TickSpeedMoved(float setFor, float now);
/// The second divisor of the reaction forces for a physics step, in seconds: 1 at the fine step, and as many times
/// that as the step is longer, so that a longer step gives no more push per second.
float StepForceDivisor(float step);
