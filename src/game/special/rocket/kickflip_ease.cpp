/*
 * Maps a flip's clamped time share to its turned share by one polynomial per curve, each running
 * from 0 to 1.
 */
#include "game/special/rocket/kickflip_ease.h"

#include <algorithm>

float KickflipEase(KickflipEaseType ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case KickflipEaseType::Linear:
            return t;
        case KickflipEaseType::SmoothStep:
            return t * t * (3 - 2 * t);
        case KickflipEaseType::EaseIn:
            return t * t;
        case KickflipEaseType::EaseOut:
            return 1 - (1 - t) * (1 - t);
        // Two cubic halves that meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
        case KickflipEaseType::EaseInOut: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
    }
    return t;
}
