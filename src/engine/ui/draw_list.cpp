/*
 * The fill handed to DeferScreenUiFill waits until the first ScreenUi() call, which runs it; later
 * calls return the same list.
 */
#include "engine/ui/draw_list.h"

#include <utility>

namespace engine {

namespace {
UiDrawList& List() {
    static UiDrawList& list = *new UiDrawList;
    return list;
}
void (*pendingFill)(UiDrawList&) = nullptr;
bool drawn = false;
}  // namespace

UiDrawList& ScreenUi() {
    UiDrawList& list = List();
    // Cleared before the fill runs, so a nested ScreenUi() call cannot start it again.
    if (auto fill = std::exchange(pendingFill, nullptr)) {
        list.Clear();
        fill(list);
    }
    return list;
}

void DeferScreenUiFill(void (*fill)(UiDrawList&)) {
    drawn = pendingFill == nullptr;
    pendingFill = fill;
}

bool ScreenUiDrawn() { return drawn; }

}  // namespace engine
