#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace framework {

// Widgets for a loading screen that follow the scene loader's progress (0..1) while they are switched on. Each
// takes its image, text or rectangle from its own object.

/// An image whose fill is the progress: empty when switched on.
class LoadingIndicator : public engine::Component {
private:
    void OnCreate() override;
    void OnEnable() override;
    void Show(float progress);
    engine::Image* Target();
};

/// A text showing the progress as a percentage with one decimal ("42.5%"): empty when switched on.
class LoadingPercent : public engine::Component {
public:
    static std::string Format(float progress);

private:
    void OnCreate() override;
    void OnEnable() override;
    void Show(float progress);
    engine::Text* Target();
};

/// A rectangle that grows from its parent's left edge: its right anchor sits at the progress.
class LoadingProgressRect : public engine::Component {
private:
    void OnCreate() override;
    void OnEnable() override;
    void Show(float progress);
    engine::RectTransform* Target();
};

}  // namespace framework
