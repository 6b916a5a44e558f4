#include "game/shell/rate/rate_us_view.h"

#include "engine/scene/object.h"

void RateUsView::OnCreate() {
    for (size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i])
            _stars[i]->onClick.Add(this, [this, i] {
                ApplySelection(static_cast<int>(i) + 1);
                OnStarSelected(selected_);
            });
    if (_okButton)
        _okButton->onClick.Add(this, [this] {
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
}

void RateUsView::Hide() {
    if (_root) _root->SetActive(false);
}

void RateUsView::ApplySelection(int stars) {
    selected_ = stars;
    for (size_t i = 0; i < _starIcons.size(); ++i)
        if (_starIcons[i]) _starIcons[i]->color = static_cast<int>(i) < stars ? onColor : offColor;
}
