#pragma once

#include <random>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// The car's airbags. An impact fires them once until the next repair: each bag unfolds in a tenth of a second or
/// so (the side bags puff out as they do), holds, and then lets its gas go and sags, and stays so until a reset
/// stows it. The bags' meshes carry three blend shapes that this drives: folded, puffed (side bags only), deflated.
/// The first time they show after a reset, the HUD says so.
class airbags : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> bags;  ///< "Airbag1" (the driver's, in front) .. "Airbag3"
    float maxWaitTime = 0.35f;                      ///< seconds a bag holds full before it deflates
    bool fired = false;                             ///< since the last repair

    /// The HUD message shown when the bags first open after a reset, under `bodyMesh::messageParent`.
    static constexpr const char* kMessage = "msg/airbags/msg0";

    // Per bag, weights of its blend shapes (0-100) and where it is in its sequence.
    std::vector<float> offVal, onVal, usedVal;  ///< folded, puffed, deflated
    std::vector<float> waitTime, usedValSpeed;  ///< seconds left to hold; deflation, weight per second
    std::vector<bool> nowOpen, nowWait, nowUsing, sideBags, frontBags;
    std::vector<float> offValSpeed, onValSpeed;  ///< unfolding and puffing, weight per second, drawn each frame

    // Before the bags open: a wait drawn between the two bounds (none as built).
    bool nowPreWaiting = false;
    float preWaitTime = 0, maxPreWaitTime = 0;        ///< seconds
    float minPrewaitRandom = 0, maxPrewatRandom = 0;  ///< seconds
    // The wave that runs over the fabric as the bags open, read by their material.
    float controlTime = 0;        ///< seconds since the bags opened, counted up to 1
    float tim = 0;                ///< the wave's phase
    float timSpeed = 25;          ///< phase per second
    float amplitude = 0;          ///< 0.06 at each opening
    float amplitudeSpeed = 0.1f;  ///< amplitude lost per second
    float _carMass = 0;           ///< kilograms, of the car, at the first frame

    void PlayAirbags();
    /// Stows every bag away, folded, ready to fire again; the next opening starts from a part-deflated bag.
    void hide();

    /// Blend shape indices of a bag's mesh.
    enum Shape { kFolded = 0, kPuffed = 1, kDeflated = 2 };

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Open();
    void WriteWeights();
    /// Sets a float on the material of every bag.
    void SetOnBags(const char* property, float value);
    float Draw(float low, float high);

    std::mt19937 random_{0xa1b2bau};  ///< its own, so that the bags leave the game's random draws alone
};
