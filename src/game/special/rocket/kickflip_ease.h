#pragma once

/// The easing of the rocket car's flips: how far through its full turn a flip is at a share t of its time.
enum class KickflipEaseType { Linear = 0, SmoothStep = 1, EaseIn = 2, EaseOut = 3, EaseInOut = 4 };

/// t is clamped to 0..1 first.
float KickflipEase(KickflipEaseType ease, float t);
