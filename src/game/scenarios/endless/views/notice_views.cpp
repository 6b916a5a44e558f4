/*
 * Shows or hides a notice by switching its own object and passes its line straight to the text
 * component, which holds the only copy.
 */
#include "game/scenarios/endless/views/notice_views.h"

#include "engine/scene/object.h"
#include "engine/ui/text.h"

void ScenarioNoticeView::Show() { SetShown(true); }
void ScenarioNoticeView::Hide() { SetShown(false); }

void ScenarioNoticeView::SetShown(bool shown) {
    // SetActive is called only on a real change, so a rule may call this every frame.
    if (Owner().ActiveSelf() != shown) Owner().SetActive(shown);
}

bool ScenarioNoticeView::Shown() const { return Owner().ActiveSelf(); }

void ScenarioNoticeView::SetText(const std::string& line) {
    if (engine::Text* text = _text.Get()) text->text = line;
}

std::string ScenarioNoticeView::Line() const {
    engine::Text* text = _text.Get();
    return text ? text->text : std::string();
}
