#pragma once

#include "engine/audio/reverb_settings.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// A box of space with its own acoustics (a tunnel, a garage). While the listener is inside it, its reverb is the
/// mix's; where boxes overlap the highest priority wins, and outside all of them `ReverbZone::outside` holds.
class ReverbZone : public Component {
public:
    ReverbSettings settings = ReverbSettings::Tunnel();
    Vec3 size{10, 6, 40};  ///< metres, along the object's axes, centred on it
    int priority = 0;

    /// The room everywhere no zone covers.
    static inline ReverbSettings outside = ReverbSettings::OpenAir();

    bool Contains(Vec3 point) const;

private:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
};

}  // namespace engine
