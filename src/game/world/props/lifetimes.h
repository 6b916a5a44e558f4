#pragma once

// Props that last a set time: debris that clears itself away, a warning light that shows for a few seconds.

#include "engine/scene/component.h"

/// Destroys its object once `time` seconds have run out.
class timedestroy : public engine::Component {
public:
    float time = 0;  ///< seconds left

private:
    void OnFrame() override;
};

/// Switches its object off once `time` seconds have run out; each later activation lasts `max` seconds.
class deactiveTime : public engine::Component {
public:
    float time = 0;  ///< seconds left of this activation
    float max = 0;   ///< seconds of every later activation

private:
    void OnFrame() override;
};
