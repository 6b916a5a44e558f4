#pragma once

#include "engine/scene/component.h"
#include "game/arena/hud/health_color_so.h"

#include "engine/core/ref.h"

namespace engine {
class MeshRenderer;
class Object;
class Transform;
}  // namespace engine
class HealthController;

/// Keeps a bot's health bar over its car, level and square to the camera's line of sight, however the car rolls and
/// turns. Nearer the
/// camera than `_fullSizeDistance` it shrinks with the distance: a bot beside the camera shows its bar no larger than
/// one from there, instead of a dark slab across the screen.
class HealthBarRotator : public engine::Component {
public:
    engine::Ref<engine::Transform> _car;
    float _height = 2.1f;          ///< m above the car's origin
    float _fullSizeDistance = 12;  ///< m from the camera out to which the bar keeps the size it shows there

    /// The bar's scale seen from `distance` metres: 1 from `fullSizeDistance` on, less nearer by the same share.
    static float ScaleAt(float distance, float fullSizeDistance);

private:
    void OnLateFrame() override;
};

/// A bar over a bot that shrinks towards its left end and turns from green to red as the bot's health runs out. A
/// wrecked bot shows none: an empty frame over its smoke would only read as a dark slab in the air.
class BotHealthBar : public engine::Component {
public:
    engine::Ref<::HealthController> _health;
    engine::Ref<engine::Object> _fill;  ///< a bar of `_width` at full health, centred on this object
    float _width = 1.6f;                ///< m
    HealthColorSO _colours;

    /// The fill's horizontal scale and its centre's offset from the bar's centre for a health share of 0..1.
    static engine::Vec2 FillScaleAndOffset(float share, float width);

private:
    void OnCreate() override;
    void OnStart() override { Refresh(); }
    void Changed(float, float) { Refresh(); }
    void Died(engine::Ref<engine::Transform>) { Refresh(); }
    void Refresh();
};
