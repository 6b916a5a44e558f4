#pragma once

#include <memory>
#include <vector>

#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Material;
class Texture;
}  // namespace engine

/// An animated border round a UI image: stripes that run round its rectangle, drawn by the image's border material,
/// of which this keeps a copy of its own and sets the properties. The stripes take one colour, a two-colour
/// gradient or a gradient texture, and the opacity can pulse.
class RunningBorderController : public engine::Component {
public:
    engine::Vec4 borderColor{1, 0, 0, 1};
    float borderWidth = 0.05f;    ///< share of the shorter side, 0.01..0.5 through the setter
    float speed = 2;              ///< 0.1..10
    float gradientLength = 0.5f;  ///< 0.1..2
    float borderOpacity = 1;      ///< 0..1
    int stripeCount = 1;          ///< 1..10
    bool oppositeDirection = false;
    bool useVertexSpace = true;
    bool smoothTransitions = true;
    bool useGradient = true;
    engine::Vec4 gradientStart{1, 1, 1, 1};
    engine::Vec4 gradientEnd{1, 1, 1, 0};
    std::unique_ptr<engine::Gradient> gradient;  ///< a default one is made at the start when none is given
    bool useGradientTexture = false;
    int gradientTextureResolution = 256;
    engine::Ref<engine::Image> imageComponent;  ///< the bordered image; the one on this object when left empty

    void SetBorderColor(engine::Vec4 color);
    void SetBorderWidth(float width);
    void SetSpeed(float value);
    void SetGradientLength(float length);
    void SetBorderOpacity(float opacity);
    void SetStripeCount(int count);
    void SetOppositeDirection(bool value);
    void SetUseVertexSpace(bool value);
    void SetSmoothTransitions(bool value);
    void SetUseGradient(bool value);
    void SetGradientColors(engine::Vec4 start, engine::Vec4 end);
    void SetGradient(const engine::Gradient& value);
    void SetUseGradientTexture(bool value);
    /// Opacity swings from `minOpacity` up to `maxOpacity` over `duration` seconds of game time and back, until
    /// the component is next disabled.
    void StartPulseAnimation(float minOpacity, float maxOpacity, float duration);

    const std::shared_ptr<engine::Material>& MaterialInstance() const { return materialInstance; }
    const std::shared_ptr<engine::Texture>& GradientTexture() const { return gradientTexture; }
    size_t Pulses() const { return pulses_.size(); }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Pulse {
        double start;
        float minOpacity, maxOpacity, duration;
    };

    void UpdateAllProperties();
    void CreateGradientTexture();

    std::shared_ptr<engine::Material> materialInstance;
    std::shared_ptr<engine::Texture> gradientTexture;
    std::vector<Pulse> pulses_;
};
