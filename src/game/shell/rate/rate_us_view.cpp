/*
 * Runs the rating prompt: star taps change `selected_` and repaint the icons, OK reports it, and
 * the close buttons only hide the window. `Show` resets the choice to five before activating the
 * window, so an earlier tap does not survive reopening.
 */
#include "game/shell/rate/rate_us_view.h"

#include "engine/scene/object.h"
#include "game/shell/rate/rate_us_star.h"
#include "game/shell/rate/rate_us_view_animations.h"

void RateUsView::OnCreate() {
    for (size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i])
            _stars[i]->onClick.Add(this, [this, i] {
                // The button at index 2 gives a choice of 3 and pulses stars 0 to 2; `selected_`
                // is already updated when `OnStarSelected` is raised.
                ApplySelection(static_cast<int>(i) + 1);
                for (size_t lit = 0; lit < _starViews.size() && static_cast<int>(lit) < selected_; ++lit)
                    if (RateUsStar* star = _starViews[lit].Get()) star->PlaySelectedAnimation();
                OnStarSelected(selected_);
            });
    if (_okButton)
        _okButton->onClick.Add(this, [this] {
            // Hiding first means `OnHidden` comes before `OnOkButtonPressed`.
            Hide();
            OnOkButtonPressed(selected_);
        });
    for (const auto& close : _closeButtons)
        if (close) close->onClick.Add(this, [this] { Hide(); });
}

bool RateUsView::Shown() const { return _root && _root->ActiveSelf(); }

void RateUsView::Show() {
    if (!_root) return;
    ApplySelection(kStars);
    _root->SetActive(true);
    if (RateUsViewAnimations* opening = _animations.Get()) opening->PlayShowAnimation();
}

void RateUsView::Hide() {
    if (!_root) return;
    // Read before deactivating, so that a second `Hide` raises nothing.
    const bool wasShown = _root->ActiveSelf();
    _root->SetActive(false);
    if (wasShown) OnHidden.Raise();
}

void RateUsView::ApplySelection(int stars) {
    selected_ = stars;
    for (size_t i = 0; i < _starIcons.size(); ++i)
        if (_starIcons[i]) _starIcons[i]->color = static_cast<int>(i) < stars ? onColor : offColor;
}
