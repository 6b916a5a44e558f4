#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

/// Marks an element, and everything under it, as left out of a background's measurement.
class UIHeightExclude : public engine::Component {};

/// Makes a panel's background as tall as its content, plus a padding: the height spans every shown element under
/// the content (those marked or listed as excluded apart). It measures at creation, on every change of the excluded
/// list and, with `updateContinuously`, every frame.
class UIBackgroundHeightAdjuster : public engine::Component {
public:
    engine::Ref<engine::RectTransform> contentRectTransform;
    float additionalPadding = 0;  ///< canvas units
    bool updateContinuously = false;
    std::vector<engine::Ref<engine::RectTransform>> excludedElements;

    void ForceUpdate();
    /// Ignored for none or one already listed.
    void AddExcludedElement(engine::RectTransform* element);
    /// Ignored for none or one not listed.
    void RemoveExcludedElement(engine::RectTransform* element);
    void ClearExcludedElements();
    /// The content height the background was last fitted to, without the padding.
    float LastHeight() const { return lastHeight_; }
    /// The height of what the content shows, in canvas units, as its elements were last laid out.
    float ContentHeight() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    bool Excluded(const engine::RectTransform& element) const;
    void Apply(float height);

    engine::Ref<engine::RectTransform> backgroundRectTransform_;
    float lastHeight_ = 0;
};
