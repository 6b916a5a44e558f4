/*
 * Gives the image its own copy of the border material and keeps that copy's properties in step
 * with the fields here. OnStart makes the copy and sends everything; afterwards a setter stores
 * its value and forwards it if the copy exists, so values set before the start are sent then. The
 * gradient is baked into a texture only when that mode is on. Pulses work through the opacity
 * setter each frame.
 */
#include "game/hud/views/running_border_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/numbers.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"

namespace {
// The material is addressed by these strings, so they must match the property names its shader
// uses.
const char* const kBorderColor = "_BorderColor";
const char* const kBorderWidth = "_BorderWidth";
const char* const kSpeed = "_Speed";
const char* const kGradientLength = "_GradientLength";
const char* const kBorderOpacity = "_BorderOpacity";
const char* const kStripeCount = "_StripeCount";
const char* const kOppositeDirection = "_OppositeDirection";
const char* const kUseVertexSpace = "_UseVertexSpace";
const char* const kSmoothTransitions = "_SmoothTransitions";
const char* const kUseGradient = "_UseGradient";
const char* const kGradientStart = "_GradientStart";
const char* const kGradientEnd = "_GradientEnd";
const char* const kGradientTexture = "_GradientTexture";
const char* const kUseGradientTexture = "_UseGradientTexture";

// Switches reach the material as floats, 1 for on and 0 for off.
float Flag(bool value) { return value ? 1.0f : 0.0f; }
}  // namespace

void RunningBorderController::OnStart() {
    if (!imageComponent)
        if (engine::Image* own = Owner().Get<engine::Image>()) imageComponent = *own;
    if (engine::Image* image = imageComponent.Get(); image && image->material) {
        // A copy, because writing to the shared material would also change other images that use
        // it. Without an image or a material there is no copy, and the setters only store their
        // values.
        materialInstance = std::make_shared<engine::Material>(*image->material);
        image->material = materialInstance;
    }
    if (!gradient) {
        gradient = std::make_unique<engine::Gradient>();
        // The default runs from opaque white at 0 to fully transparent red at 1.
        gradient->colourKeys = {{engine::Vec3(1), 0}, {engine::Vec3(1, 0, 0), 1}};
        gradient->alphaKeys = {{1, 0}, {0, 1}};
    }
    // Comes after the default gradient is made, since the texture mode needs one to bake.
    UpdateAllProperties();
}

void RunningBorderController::UpdateAllProperties() {
    engine::Material* material = materialInstance.get();
    if (!material) return;
    material->SetColor(kBorderColor, borderColor);
    material->SetFloat(kBorderWidth, borderWidth);
    material->SetFloat(kSpeed, speed);
    material->SetFloat(kGradientLength, gradientLength);
    material->SetFloat(kBorderOpacity, borderOpacity);
    material->SetFloat(kStripeCount, static_cast<float>(stripeCount));
    material->SetFloat(kOppositeDirection, Flag(oppositeDirection));
    material->SetFloat(kUseVertexSpace, Flag(useVertexSpace));
    material->SetFloat(kSmoothTransitions, Flag(smoothTransitions));
    // The texture and the two-colour gradient exclude each other in the material. The useGradient
    // field is left untouched, so turning the texture off brings back the earlier choice.
    if (useGradientTexture && gradient) {
        CreateGradientTexture();
        material->SetTexture(kGradientTexture, gradientTexture);
        material->SetFloat(kUseGradientTexture, 1);
        material->SetFloat(kUseGradient, 0);
    } else {
        material->SetFloat(kUseGradientTexture, 0);
        material->SetFloat(kUseGradient, Flag(useGradient));
        material->SetColor(kGradientStart, gradientStart);
        material->SetColor(kGradientEnd, gradientEnd);
    }
}

void RunningBorderController::CreateGradientTexture() {
    gradientTexture.reset();
    // A resolution of zero or less still gives a texture one pixel wide.
    int width = std::max(1, gradientTextureResolution);
    auto made = std::make_shared<engine::Texture>(width, 1);
    made->name = "running border gradient";
    made->filter = engine::Texture::Filter::Linear;
    made->wrap = engine::Texture::Wrap::Clamp;
    for (int i = 0; i < width; ++i) {
        // With 256 pixels, pixel 0 samples t = 0 and pixel 255 samples t = 1, so both ends of the
        // gradient are hit exactly. A width of 1 would divide by zero and takes t = 0 instead.
        float t = width > 1 ? static_cast<float>(i) / static_cast<float>(width - 1) : 0.0f;
        // Clamped because a channel above 1 would exceed 255 and spill into its neighbour when
        // packed.
        engine::Vec4 c = glm::clamp(gradient->Evaluate(t), engine::Vec4(0), engine::Vec4(1));
        auto byte = [](float v) { return static_cast<uint32_t>(engine::RoundToInt(v * 255)); };
        // Red goes in the highest byte and alpha in the lowest: opaque red (1, 0, 0, 1) becomes
        // 0xFF0000FF.
        made->SetPixel(i, 0, byte(c.x) << 24 | byte(c.y) << 16 | byte(c.z) << 8 | byte(c.w));
    }
    made->Apply();
    gradientTexture = std::move(made);
}

void RunningBorderController::SetBorderColor(engine::Vec4 color) {
    borderColor = color;
    if (materialInstance) materialInstance->SetColor(kBorderColor, color);
}

void RunningBorderController::SetBorderWidth(float width) {
    // The field keeps the clamped width, so 0.8 is both stored and sent as 0.5.
    borderWidth = std::clamp(width, 0.01f, 0.5f);
    if (materialInstance) materialInstance->SetFloat(kBorderWidth, borderWidth);
}

void RunningBorderController::SetSpeed(float value) {
    speed = std::clamp(value, 0.1f, 10.0f);
    if (materialInstance) materialInstance->SetFloat(kSpeed, speed);
}

void RunningBorderController::SetGradientLength(float length) {
    gradientLength = std::clamp(length, 0.1f, 2.0f);
    if (materialInstance) materialInstance->SetFloat(kGradientLength, gradientLength);
}

void RunningBorderController::SetBorderOpacity(float opacity) {
    borderOpacity = std::clamp(opacity, 0.0f, 1.0f);
    if (materialInstance) materialInstance->SetFloat(kBorderOpacity, borderOpacity);
}

void RunningBorderController::SetStripeCount(int count) {
    stripeCount = std::clamp(count, 1, 10);
    if (materialInstance) materialInstance->SetFloat(kStripeCount, static_cast<float>(stripeCount));
}

void RunningBorderController::SetOppositeDirection(bool value) {
    oppositeDirection = value;
    if (materialInstance) materialInstance->SetFloat(kOppositeDirection, Flag(value));
}

void RunningBorderController::SetUseVertexSpace(bool value) {
    useVertexSpace = value;
    if (materialInstance) materialInstance->SetFloat(kUseVertexSpace, Flag(value));
}

void RunningBorderController::SetSmoothTransitions(bool value) {
    smoothTransitions = value;
    if (materialInstance) materialInstance->SetFloat(kSmoothTransitions, Flag(value));
}

void RunningBorderController::SetUseGradient(bool value) {
    useGradient = value;
    if (materialInstance) materialInstance->SetFloat(kUseGradient, Flag(value));
}

void RunningBorderController::SetGradientColors(engine::Vec4 start, engine::Vec4 end) {
    gradientStart = start;
    gradientEnd = end;
    if (!materialInstance) return;
    materialInstance->SetColor(kGradientStart, start);
    materialInstance->SetColor(kGradientEnd, end);
}

void RunningBorderController::SetGradient(const engine::Gradient& value) {
    // The new copy is complete before the old gradient is released, so passing in the current
    // gradient works too.
    gradient = std::make_unique<engine::Gradient>(value);
    // Only the texture is made from this gradient, so without it there is nothing to send.
    if (useGradientTexture) UpdateAllProperties();
}

void RunningBorderController::SetUseGradientTexture(bool value) {
    useGradientTexture = value;
    // The switch changes two flags and may need a fresh texture, so everything is sent again.
    UpdateAllProperties();
}

void RunningBorderController::StartPulseAnimation(float minOpacity, float maxOpacity, float duration) {
    // A new pulse joins the running ones instead of replacing them.
    pulses_.push_back({engine::Time::Now(), minOpacity, maxOpacity, duration});
}

void RunningBorderController::OnFrame() {
    // Pulses are applied in the order they were added, so with several running the last one
    // decides the opacity.
    for (const Pulse& pulse : pulses_) {
        float p = 1;
        // A duration of zero or less skips the division and holds the opacity at maxOpacity.
        if (pulse.duration > 0) {
            double t = (engine::Time::Now() - pulse.start) / pulse.duration;
            // A triangle wave with a period of two durations: for a duration of 2 s, p is 0.5
            // after 1 s, 1 after 2 s, 0.5 after 3 s and 0 again after 4 s.
            p = std::clamp(static_cast<float>(1 - std::abs(std::fmod(t, 2.0) - 1)), 0.0f, 1.0f);
        }
        SetBorderOpacity(pulse.minOpacity + (pulse.maxOpacity - pulse.minOpacity) * p);
    }
}

// Ends the pulses for good; enabling again does not resume them, and the opacity stays at the
// value last set.
void RunningBorderController::OnDisable() { pulses_.clear(); }

void RunningBorderController::OnDestroy() {
    // The image loses its material only while that is still the copy made here; one assigned since
    // by other code stays.
    if (engine::Image* image = imageComponent.Get(); image && image->material == materialInstance)
        image->material.reset();
    materialInstance.reset();
    gradientTexture.reset();
}
