#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"

/// The collision manager's tuning: set once, never changed by the tick.
struct CollisionSettings {
    // The node push.
    bool useAABBTest = true;                  ///< a node of 0.2 m meets a collider only within 0.105 m of its bounds
    bool useWaveForceForHood = true;          ///< hood and fender nodes move through a push wave; the marks ride on it
    int maxDepth = 2;                         ///< steps of the hood's push wave, the pushed node's own included
    int maxDepthFender = 3;                   ///< steps of a fender's push wave
    float coefVel = -50000;                   ///< newton seconds per metre of push: a node's reaction at speed
    float coefVel2 = 50000;                   ///< newton seconds along the normal: the reaction when slow or at a wheel
    float minVel = 3;                         ///< m/s above which the push, not the normal, sets the reaction
    float radiusCheckEngineCollider = 0.04f;  ///< metres hood nodes keep from the engine block
    /// times the reaction of a body or panel node pushed in from the car's side: the sill, the pillars and the door
    /// beams take a side hit over a narrow contact (a pole) that would slip between the nodes
    float sideStiffness = 4;
    /// kilograms: the car the reactions are tuned for (the saloon); a heavier car's reactions grow by its mass over
    /// this (`FrameStiffness`)
    float frameReferenceMass = 1400;

    // The blow the body hull takes where it stops the car before any node meets what it hit (a slow side hit).
    float hullBlowCrush = 0.003f;   ///< metres of dent per (m/s)^2 of approach speed the hull takes off the car
    float hullBlowLeast = 3;        ///< m/s of approach speed the hull must take off in a tick to leave a dent
    float hullBlowDeepest = 0.15f;  ///< metres: the deepest such dent
    float hullBlowReach = 0.45f;    ///< metres from the contact within which nodes dent, less with the distance

    // Impacts.
    float forceThresholdInertion = 500000;  ///< newtons of velocity change before an impact, at the fine step
    float speedRatteTest = 25;              ///< per second: how fast a node's rattle goes out and comes back
    float delaySpeed = 25;                  ///< metres per second the rattle runs out from the contact
    float impulseDistConst = 0.8f;          ///< per metre: how the rattle falls off with distance

    // The node and beam view.
    float speedShowXRay = 10;                       ///< fade speed, per second of real time
    engine::Vec4 nodeColour{1, 0.62f, 0.12f, 1};    ///< sRGB
    engine::Vec4 beamColour{0.3f, 0.85f, 1, 0.8f};  ///< sRGB

    // What a scene may hold the reactions to.
    bool scenarioDynamicCollision = false;  ///< cap the reactions' divisor at `maxCollisionForce` at each retune
    float maxCollisionForce = 0;            ///< the cap, when on

    // What the developer controls push to every part with `updateClothVariables`.
    float bodyF1 = 0.0025f;            ///< stiffness of the body and the glass
    float partsF1 = 0.05f;             ///< stiffness of every other part
    float simulateClothTime = 0.002f;  ///< seconds between a part's solves

    /// Scenes whose car starts at the coarse physics step after a car change. Their collision tick follows the speed
    /// as everywhere else: held coarse, it let a car through walls.
    std::vector<std::string> dynamicTickRateDisabledScenes{"AccidentScenario", "EndlesRoadNight", "ChaseScenario",
                                                           "EndlesCity"};
};
