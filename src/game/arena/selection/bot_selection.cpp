/*
 * A press travels from an element's button through its OnClick to the selection, which flips that
 * element's mark unless none would stay chosen. The elements' own flags are the only record of the
 * choice, so queries and updates walk over them and skip empty references.
 */
#include "game/arena/selection/bot_selection.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"

void BotElementView::OnCreate() {
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, [this] { OnClick.Raise(*this); });
}

void BotElementView::SetSelected(bool selected) {
    _selected = selected;
    if (engine::Object* mark = _selectedGameObject.Get()) mark->SetActive(selected);
}

void BotSelection::OnCreate() {
    for (const engine::Ref<BotElementView>& element : _botElements)
        if (BotElementView* view = element.Get()) Listen(*view, view->OnClick, &BotSelection::Element_OnClick);
}

void BotSelection::SetSelectedBots(const std::vector<int>& types) {
    for (const engine::Ref<BotElementView>& element : _botElements)
        if (BotElementView* view = element.Get())
            view->SetSelected(std::find(types.begin(), types.end(), static_cast<int>(view->carType())) != types.end());
}

std::vector<int> BotSelection::GetSelectedBots() const {
    std::vector<int> chosen;
    for (const engine::Ref<BotElementView>& element : _botElements)
        if (const BotElementView* view = element.Get(); view && view->Selected())
            chosen.push_back(static_cast<int>(view->carType()));
    return chosen;
}

void BotSelection::Element_OnClick(BotElementView& element) {
    const std::vector<int> chosen = GetSelectedBots();
    // The set is read before the flip: with {2} chosen, a press on 2 is ignored, while a press on
    // 5 gives {2, 5}.
    if (chosen.size() == 1 && element.Selected()) return;  // the last model stays
    element.SetSelected(!element.Selected());
}
