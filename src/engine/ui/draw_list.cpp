#include "engine/ui/draw_list.h"

namespace engine {

UiDrawList& ScreenUi() {
    static UiDrawList& list = *new UiDrawList;
    return list;
}

}  // namespace engine
