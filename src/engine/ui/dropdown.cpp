/*
 * Holds a chosen index and, while open, a temporary list of buttons built under the canvas. A tap
 * toggles Show and Hide; an option's button calls SetValue and then Hide. `list_` doubles as the
 * open flag, and the caption is refreshed in OnUiUpdate rather than when the value is set.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
constexpr float kItemInset = 20;  ///< canvas units between an option's edge and its text
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0; with none the value is 0.
    value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (value == value_) return;
    value_ = value;
    if (notify) onValueChanged(value_);
}

bool Dropdown::OnPointerClick(PointerEvent& event) {
    if (!IsInteractable()) return false;
    Expanded() ? Hide() : Show();
    // Raised after the toggle, so listeners already see the new Expanded() state.
    onClick();
    return true;
}

void Dropdown::OnUiUpdate(float seconds) {
    Selectable::OnUiUpdate(seconds);
    // `options` is public and may have shrunk since the value was clamped, hence the range test.
    if (Text* shown = caption.Get()) shown->text = value_ < static_cast<int>(options.size()) ? options[value_] : "";
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas, not under this object, so it has to be removed explicitly.
    Hide();
}

void Dropdown::Show() {
    if (Expanded()) return;
    Canvas* canvas = Owner().GetInParent<Canvas>();
    if (!canvas) return;
    Object& root = canvas->Owner();
    Rect area = Box().Area();

    // A clear layer over everything closes the list when tapped outside it.
    Object& blocker = NewObject("Dropdown Blocker", &root);
    blocker.Add<RectTransform>().Stretch();
    blocker.Add<Image>().color = Vec4(0);
    blocker.Add<Button>().onClick.Add(this, &Dropdown::Hide);
    blocker_ = blocker;

    Object& list = NewObject("Dropdown List", &root);
    RectTransform& rect = list.Add<RectTransform>();
    float height = itemHeight * static_cast<float>(options.size());
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0, 1);
    rect.sizeDelta = Vec2(area.Size().x, height);
    Rect rootArea = root.Get<RectTransform>()->Area();
    // Below the control when there is room, else above it.
    float top = area.min.y - height >= 0 ? area.min.y : std::min(area.max.y + height, rootArea.max.y);
    // Offsets count from the root's top-left corner with y upward. A control spanning y 100 to 164
    // with three 64-unit options needs 192, too much below it, so top is 356; under a root top of
    // 1080 the offset is -724.
    rect.anchoredPosition = Vec2(area.min.x, top - rootArea.max.y);
    Image& background = list.Add<Image>();
    background.color = listColor;
    if (listTexture) {
        background.texture = listTexture;
        background.type = Image::Type::Sliced;
        background.border = listBorder;
    }
    LayoutGroup& column = list.Add<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Vertical;
    column.controlHeight = false;
    column.expandWidth = true;
    list_ = list;

    for (size_t i = 0; i < options.size(); ++i) {
        Object& item = NewObject("Option " + options[i], &list);
        item.Add<RectTransform>().sizeDelta = Vec2(area.Size().x, itemHeight);
        Image& face = item.Add<Image>();
        face.color = static_cast<int>(i) == value_ ? chosenColor : itemColor;
        Button& button = item.Add<Button>();
        button.targetGraphic = face;
        button.highlightedTint = Vec4(1, 1, 1, 1);
        // Copied for the handler, which runs long after the loop. Choosing the current option
        // raises no change but still closes the list.
        int chosen = static_cast<int>(i);
        button.onClick.Add(this, &item, [this, chosen] {
            SetValue(chosen);
            Hide();
        });
        Object& label = NewObject("Text", &item);
        label.Add<RectTransform>().Stretch({kItemInset, 0, kItemInset, 0});
        Text& text = label.Add<Text>();
        text.text = options[i];
        text.fontSize = captionSize;
        text.color = textColor;
        text.wrap = false;
    }
}

void Dropdown::Hide() {
    if (Object* list = list_.Get()) Destroy(*list);
    if (Object* blocker = blocker_.Get()) Destroy(*blocker);
    // Dropping both refs here makes Expanded() false as soon as Hide returns; calling it while
    // closed does nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace engine
