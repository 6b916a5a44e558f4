#pragma once

#include <vector>

#include "engine/scene/single.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class doorJoint;

/// The flickering lamps of a police car's siren: while it plays, every tenth of a second each lamp is on or off at
/// random, the outer and the inner lamps each on their own beat. A siren on a part that has been torn off goes dark
/// for good.
class sirenFlares : public engine::Single<sirenFlares> {
public:
    engine::Ref<engine::Transform> targetSiren;  ///< followed every frame
    engine::Ref<doorJoint> jointSiren;           ///< the hinged part that carries the siren, if any
    std::vector<engine::Ref<engine::Object>> sirens;
    std::vector<engine::Ref<engine::Object>> internalSirens;
    float timeToNextMax = 0.1f;          ///< seconds between two patterns
    float timeToNextMaxInternal = 0.1f;  ///< seconds
    bool nowPlay = false;                ///< switched by the HUD's siren button
    bool mute = false;

    /// Whether the lamps flicker now; the siren's sound follows it.
    bool isPlay = false;

private:
    void OnStart() override;
    void OnLateFrame() override;

    bool Broken() const;
    static void Flicker(std::vector<engine::Ref<engine::Object>>& lamps);
    static void Hide(std::vector<engine::Ref<engine::Object>>& lamps);

    float timeToNext = 0;
    float timeToNextInternal = 0;
};
