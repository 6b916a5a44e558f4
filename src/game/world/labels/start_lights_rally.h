#pragma once

#include <vector>

#include "engine/scene/single.h"

namespace engine {
class Object;
class Template;
}  // namespace engine

/// The rally stage's start gantry: three red lights at once, one more each second with the co-driver's count, and
/// a second after the sixth all go dark for the start. The co-driver's calls along the stage show their symbols here.
class startLightsRally : public engine::Single<startLightsRally> {
public:
    static constexpr float COUNTDOWN = 1;  ///< seconds between lights
    static constexpr int kFirstLit = 3;    ///< lights that come on together
    static constexpr int kLights = 6;
    static constexpr int kCountCueOffset = 36;  ///< light n is announced by cue n + 36; the start by cue 42

    float counter = 0;                                ///< seconds since the last light
    std::vector<engine::Ref<engine::Object>> lights;  ///< six, in order
    int id = 0;                                       ///< the last lit light
    bool startedCounter = false;
    std::vector<const engine::Template*> coDriverObjects;  ///< call-out symbols by cue number; missing ones show none
    engine::Ref<engine::Object> curCoDriverObject, prevCoDriverObject;
    engine::Ref<engine::Object> curCanvas;  ///< where symbols appear

    /// Cues played so far: what the co-driver has said, in order.
    std::vector<int> cuesPlayed;

    void startCounter();
    void playCoDriverSFX(int n);

private:
    void OnDestroy() override;
    void OnFrame() override;

    void Light(int index, bool on);
};
