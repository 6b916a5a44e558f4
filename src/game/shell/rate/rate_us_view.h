#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

class RateUsStar;
class RateUsViewAnimations;

/// The five-star window. It opens with every star lit, so OK alone rates five; a tapped star lights it and those
/// below it.
class RateUsView : public engine::Component {
public:
    static constexpr int kStars = 5;

    engine::Ref<engine::Object> _root;
    engine::Ref<RateUsViewAnimations> _animations;    ///< the opening; none opens at once
    std::vector<engine::Ref<RateUsStar>> _starViews;  ///< each star's animations, in the order of `_stars`
    std::vector<engine::Ref<engine::Button>> _stars;
    std::vector<engine::Ref<engine::Text>> _starIcons;  ///< the star drawn on each button
    engine::Ref<engine::Button> _okButton;
    std::vector<engine::Ref<engine::Button>> _closeButtons;  ///< the close arrow and the dimmed backdrop
    engine::Vec4 onColor{1, 0.5f, 0.1f, 1};
    engine::Vec4 offColor{0.4f, 0.4f, 0.45f, 1};

    engine::Event<int> OnOkButtonPressed;
    engine::Event<int> OnStarSelected;
    /// Raised when a shown prompt is hidden.
    engine::Event<> OnHidden;

    void Show();
    void Hide();
    void ApplySelection(int stars);
    int Selection() const { return selected_; }
    bool Shown() const;

private:
    void OnCreate() override;

    int selected_ = kStars;
};
