/*
 * Builds UI elements by creating an object under a parent, giving it a rect and adding the widget
 * components. The builders are layered: the composite ones call `AddObject` and `AddText` for
 * their parts, then set the look and connect listeners. Most return the widget or rect they made,
 * so the caller can go on to place it or fill it. Toggles alone carry extra state, which sits in a
 * component on the toggle's own object and drives the knob's look before passing a change on.
 */
#include "framework/ui/canvas_constructor.h"

#include <memory>

#include "engine/scene/object.h"
#include "framework/core/service_container.h"

namespace framework {

namespace {
constexpr float kToggleTextSize = 24;  ///< canvas units

/// The toggle records live as long as their toggle: each is owned by a component on it.
class ChangeToggleHolder : public engine::Component {
public:
    CanvasConstructor::ChangeToggle state;
};
}  // namespace

// On puts the knob's anchors at 0 to 0.5 of the width, off at 0.5 to 1; in a toggle 200 wide that
// is 0 to 100 or 100 to 200. If the knob is gone the look is skipped, but listeners are still
// told. They hear of the change after the knob has moved.
void CanvasConstructor::ChangeToggle::OnChange(bool isOn) {
    if (engine::Image* knob = background.Get()) {
        engine::RectTransform& box = knob->Box();
        box.anchorMin = isOn ? engine::Vec2(0, 0) : engine::Vec2(0.5f, 0);
        box.anchorMax = isOn ? engine::Vec2(0.5f, 1) : engine::Vec2(1, 1);
        knob->color = isOn ? kKnobOn : kKnobOff;
    }
    OnChangeEvent.Invoke(*this, isOn);
}

CanvasConstructor::CanvasConstructor(const std::string& name) : CanvasConstructor(name, ServiceCanvas()) {}

// Anchors from corner to corner with a zero size delta make the root follow the canvas's size.
CanvasConstructor::CanvasConstructor(const std::string& name, engine::RectTransform& canvasRect) {
    engine::RectTransform& root = AddObject(name, canvasRect.Owner(), {0, 0, 1, 1}, {0, 0, 0, 0}, {0.5f, 0.5f});
    baseObject = &root.Owner();
    baseTran = root;
}

engine::RectTransform& CanvasConstructor::CreateCanvas(const std::string& name, int sortingOrder) {
    engine::Object& root = engine::NewObject(name);
    engine::RectTransform& rect = root.Add<engine::RectTransform>();
    engine::Canvas& canvas = root.Add<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::Expand;
    canvas.sortingOrder = sortingOrder;
    CreateEventSystemIfNotExist();
    return rect;
}

// `CreateCanvas` returns only the rect, so the canvas is fetched back from its owner to set the
// reference resolution.
engine::RectTransform& CanvasConstructor::CreateSimpleCanvas() {
    engine::RectTransform& rect = CreateCanvas("SimpleCanvas", kSimpleCanvasOrder);
    rect.Owner().Get<engine::Canvas>()->referenceResolution = engine::Vec2(kSimpleCanvasReference);
    return rect;
}

engine::RectTransform& CanvasConstructor::ServiceCanvas() { return ServiceContainer::canvas(); }

void CanvasConstructor::CreateEventSystemIfNotExist() { engine::Ui::Install(); }

// Leaves the rect at its defaults; callers of this overload must place the element themselves or
// leave that to a layout group.
engine::RectTransform& CanvasConstructor::AddObject(const std::string& name, engine::Object& parent) {
    engine::Object& made = engine::NewObject(name);
    made.SetParent(&parent, false);
    return made.Add<engine::RectTransform>();
}

// The size delta is added to the span between the anchors. With anchors {0, 1, 1, 1}, rect {0,
// -30, 0, 20} and pivot {0.5, 1}, the element is as wide as its parent, 20 tall, and its top edge
// lies 30 below the parent's top.
engine::RectTransform& CanvasConstructor::AddObject(const std::string& name, engine::Object& parent,
                                                    engine::Vec4 anchor, engine::Vec4 rect, engine::Vec2 pivot) {
    engine::RectTransform& made = AddObject(name, parent);
    made.pivot = pivot;
    made.anchorMin = {anchor.x, anchor.y};
    made.anchorMax = {anchor.z, anchor.w};
    made.anchoredPosition = {rect.x, rect.y};
    made.sizeDelta = {rect.z, rect.w};
    return made;
}

engine::LayoutGroup& CanvasConstructor::AddHorizontal(engine::Object& parent) {
    engine::LayoutGroup& row = AddObject("Horizontal", parent).Owner().Add<engine::LayoutGroup>();
    row.axis = engine::LayoutGroup::Axis::Horizontal;
    row.spacing = kRowSpacing;
    row.padding = engine::Vec4(kRowPadding);
    return row;
}

engine::LayoutGroup& CanvasConstructor::AddHorizontal(engine::Object& parent, float height, float positionY) {
    engine::LayoutGroup& row = AddHorizontal(parent);
    engine::RectTransform& box = row.Box();
    box.pivot = {0.5f, 1};
    box.anchorMin = {0, 1};
    box.anchorMax = {1, 1};
    // Y grows upwards, so a distance down is negated: `positionY` 40 with `height` 30 covers 40 to
    // 70 below the parent's top.
    box.anchoredPosition = {0, -positionY};
    box.sizeDelta = {0, height};
    return row;
}

// Unlike a row, the column gets no spacing or padding here and keeps the layout group's own
// defaults.
engine::LayoutGroup& CanvasConstructor::AddVertical(engine::Object& parent) {
    return AddObject("Vertical", parent).Owner().Add<engine::LayoutGroup>();
}

// `height` is a size delta, so it is the text's full height only when both anchors have the same
// y. In a parent 100 tall, anchors at y 0.25 and 0.75 with `height` 10 give 60.
engine::Text& CanvasConstructor::AddText(engine::Object& parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                         float height) {
    return AddText(parent, {anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y}, {0, 0, 0, height}, {0.5f, 0.5f});
}

// The other `AddText` overloads end here, so the shared text style is set in this one place. The
// text has no label yet; the caller sets it.
engine::Text& CanvasConstructor::AddText(engine::Object& parent, engine::Vec4 anchor, engine::Vec4 rect,
                                         engine::Vec2 pivot) {
    engine::Text& text = AddObject("Text", parent, anchor, rect, pivot).Owner().Add<engine::Text>();
    text.bestFit = true;  // long labels shrink rather than overflow
    text.color = kInk;
    text.horizontal = text.vertical = engine::Text::Align::Center;
    return text;
}

engine::Text& CanvasConstructor::AddText(const std::string& label, engine::Object& parent, float height,
                                         float positionY) {
    engine::Text& text = AddText(parent, {0, 1, 1, 1}, {0, -positionY, 0, height}, {0.5f, 1});
    text.text = label;
    return text;
}

// The label is a child stretched over the face, so it follows whatever size the button is given
// later. An empty `onClick` is allowed and adds no listener.
engine::Button& CanvasConstructor::AddButton(engine::Object& parent, const std::string& label,
                                             std::function<void()> onClick) {
    engine::Object& element = AddObject("Button", parent).Owner();
    engine::Image& face = element.Add<engine::Image>();
    face.color = kFace;
    engine::Button& button = element.Add<engine::Button>();
    button.targetGraphic = face;
    AddText(element, {0, 0, 1, 1}, {0, 0, 0, 0}, {0.5f, 0.5f}).text = label;
    if (onClick) button.onClick.Add(&button, std::move(onClick));
    return button;
}

// The order of the steps matters: the record is filled before `OnChange` uses its knob, and the
// starting value is set without notifying. `onChange` joins last, which is why it misses the
// initial call.
engine::Toggle& CanvasConstructor::AddToggle(engine::Object& parent, const std::string& label, bool isOn,
                                             std::function<void(ChangeToggle&, bool)> onChange) {
    engine::Object& element = AddObject("Toggle", parent).Owner();
    element.Add<engine::Image>().color = kFace;
    engine::Toggle& toggle = element.Add<engine::Toggle>();
    engine::RectTransform& flag = AddObject("Flag", element);
    // With no extra size the knob fills exactly the box between its anchors, so `OnChange` can
    // move it by changing the anchors alone.
    flag.sizeDelta = engine::Vec2(0);
    engine::Image& knob = flag.Owner().Add<engine::Image>();
    knob.raycastTarget = false;
    toggle.targetGraphic = knob;
    engine::Text& text = AddText(element, {0, 0, 1, 1}, {0, 0, 0, 0}, {0.5f, 0.5f});
    text.text = label;
    text.maxSize = kToggleTextSize;

    ChangeToggle& state = element.Add<ChangeToggleHolder>().state;
    state.background = knob;
    state.label = text;
    state.toggle = toggle;
    toggle.SetIsOnWithoutNotify(isOn);
    // The listener holds a reference to the record, which is valid because the holder component
    // belongs to the same object as the toggle.
    toggle.onValueChanged.Add(&toggle, [&state](bool on) { state.OnChange(on); });
    state.OnChange(isOn);  // the look of the state it starts in, before anyone listens
    if (onChange) state.OnChangeEvent.Add(&toggle, nullptr, std::move(onChange));
    return toggle;
}

// The view clips and scrolls, while the content is as wide as the view and hangs from its top at a
// fixed height. A view 300 tall with `contentHeight` 900 leaves 600 to scroll. Elements go under
// the returned content; the view itself is placed through `viewTran`.
engine::RectTransform& CanvasConstructor::AddRectView(engine::Object& parent, float contentHeight,
                                                      engine::RectTransform*& viewTran) {
    engine::RectTransform& view = AddObject("RectView", parent);
    view.pivot = {0.5f, 1};
    engine::Object& viewObject = view.Owner();
    viewObject.Add<engine::Image>().color = kScrollBackground;
    viewObject.Add<engine::RectMask>();
    engine::ScrollView& scroll = viewObject.Add<engine::ScrollView>();
    scroll.horizontal = false;
    scroll.vertical = true;
    engine::RectTransform& content =
        AddObject("Content", viewObject, {0, 1, 1, 1}, {0, 0, 0, contentHeight}, {0.5f, 1});
    scroll.content = content;
    viewTran = &view;
    return content;
}

engine::InputField& CanvasConstructor::AddInputField(engine::Object& parent) {
    engine::Object& element = AddObject("InputField", parent).Owner();
    element.Add<engine::Image>();
    engine::InputField& field = element.Add<engine::InputField>();
    engine::Text& text = AddText(element, {0, 0, 1, 1}, {0, 0, 0, 0}, {0.5f, 0.5f});
    // Typed markup must appear as the characters entered, not be taken as formatting.
    text.richText = false;
    field.textComponent = text;
    return field;
}

}  // namespace framework
