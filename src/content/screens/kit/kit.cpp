/*
 * Assembles interface pieces out of engine components: the builders create objects under a given
 * parent, style them from the shared palette and sizes, and return the part that the caller fills
 * or wires up. Labelled controls go through ControlRow and ControlArea, which split each row at
 * the same share, so the controls line up under each other. Rounded faces share a single generated
 * texture, tinted and scaled for each use. No listeners are attached here; that is left to the
 * caller.
 */
#include "content/screens/kit/kit.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "framework/input/pointer_click_handler.h"

namespace content::kit {

using namespace engine;

namespace {

constexpr int kRoundedSize = 64;                                 ///< texture pixels on a side
constexpr float kRoundedRadius = 28;                             ///< texture pixels
constexpr float kCornerScale = Space::kCorner / kRoundedRadius;  ///< canvas units per texture pixel of corner
constexpr float kButtonMinWidth = 220;  ///< canvas units: short labels still make a comfortable target
constexpr float kTrackHeight = 12;      ///< slider track thickness, canvas units
constexpr float kKnobSize = 44;         ///< slider knob and toggle knob, canvas units
constexpr float kSwitchWidth = 96;      ///< toggle switch, canvas units
constexpr float kSwitchHeight = 52;
constexpr float kLabelShare = 0.42f;    ///< of a control row given to its label
constexpr float kStepperBarHeight = 6;  ///< canvas units of a stepper's level bar
constexpr float kFocusGlow = 2.5f;      ///< how much stronger a focused field's face shows

// Adds the RectTransform that NewObject alone leaves out. The builders below dereference
// Get<RectTransform>() unchecked and rely on this.
Object& Element(Object& parent, const std::string& name) {
    Object& made = NewObject(name, &parent);
    made.Add<RectTransform>();
    return made;
}

// Sliced with a 28 pixel border, the 64 pixel texture keeps its corners and stretches only the 8
// pixels between them. The texture is white, so the tint gives the colour. Decorative parts turn
// raycastTarget off afterwards, so that the tap goes to the control.
Image& Rounded(Object& on, Vec4 color) {
    Image& image = on.Add<Image>();
    image.texture = RoundedTexture();
    image.type = Image::Type::Sliced;
    image.border = Vec4(kRoundedRadius);
    image.borderScale = kCornerScale;
    image.color = color;
    return image;
}

// Reuses a LayoutElement that is already there, so the object doesn't get a second one. Both
// fields are overwritten: a later call that leaves out flexible puts it back to -1.
void Prefer(Object& element, Vec2 size, Vec2 flexible = Vec2(-1)) {
    LayoutElement& layout = element.Get<LayoutElement>() ? *element.Get<LayoutElement>() : element.Add<LayoutElement>();
    layout.preferredSize = size;
    layout.flexible = flexible;
}

}  // namespace

const std::shared_ptr<Texture>& RoundedTexture() {
    // Built on the first call and then kept. Callers share the one texture, so changing a setting
    // on it would change all the rounded faces at once.
    static const std::shared_ptr<Texture> texture = [] {
        auto made = std::make_shared<Texture>(kRoundedSize, kRoundedSize);
        made->name = "kit rounded";
        made->wrap = Texture::Wrap::Clamp;
        made->filter = Texture::Filter::Linear;
        float half = kRoundedSize * 0.5f;
        for (int y = 0; y < kRoundedSize; ++y)
            for (int x = 0; x < kRoundedSize; ++x) {
                // Distance outside the rounded square, one pixel of soft edge.
                Vec2 p(std::abs(x + 0.5f - half), std::abs(y + 0.5f - half));
                // How far the pixel lies beyond an inner square that reaches 32 - 28 = 4 pixels
                // from the middle. Along a straight side one component is 0, so the same formula
                // serves sides and corners.
                Vec2 q = glm::max(p - Vec2(half - kRoundedRadius), Vec2(0));
                float outside = glm::length(q) - kRoundedRadius + 0.5f;
                // Works out as 28 - length(q), held between 0 and 1. Pixel (0, 0) has q = (27.5,
                // 27.5), length about 38.9, alpha 0; pixel (0, 32) has q = (27.5, 0), alpha 0.5;
                // pixel (1, 32) has length 26.5, alpha 1.
                float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
                // Alpha goes in the lowest byte; the clamp above keeps it within 0 to 255, so it
                // can't spill into the white. An alpha of 0.5 becomes 128.
                made->SetPixel(x, y, 0xFFFFFF00u | static_cast<uint32_t>(std::lround(alpha * 255)));
            }
        return made;
    }();
    return texture;
}

Object& Screen(const std::string& name, int sortingOrder) { return AsScreen(NewObject(name), sortingOrder); }

Object& AsScreen(Object& root, int sortingOrder) {
    root.Add<RectTransform>();
    Canvas& canvas = root.Add<Canvas>();
    canvas.referenceResolution = Space::kReference;
    // The whole reference area stays on screen: 21:9 gains room at the sides, 4:3 above and below.
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    canvas.sortingOrder = sortingOrder;
    return root;
}

// With column set, the panel stacks its children and gives them its width; without it they stay
// where their own rects put them, as the HUD's panels need.
Object& Panel(Object& parent, const std::string& name, bool column) {
    Object& panel = Element(parent, name);
    Rounded(panel, Palette::kPanel);
    if (column) {
        LayoutGroup& layout = panel.Add<LayoutGroup>();
        layout.axis = LayoutGroup::Axis::Vertical;
        layout.padding = Vec4(Space::kLarge);
        layout.spacing = Space::kMedium;
        layout.expandWidth = true;
    }
    return panel;
}

// Covers the parent until the caller moves it through Box(). Best fit only shrinks, down to 60
// percent of the size: 40 may become 24.
Text& Label(Object& parent, const std::string& text, float size, Vec4 color) {
    Object& element = Element(parent, "Label");
    element.Get<RectTransform>()->Stretch();
    Text& label = element.Add<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bestFit = true;
    label.minSize = size * 0.6f;
    label.maxSize = size;
    return label;
}

Text& Icon(Object& parent, const std::string& name, float size, Vec4 color) {
    Object& element = Element(parent, "Icon");
    element.Get<RectTransform>()->Pin({0.5f, 0.5f}, Vec2(size * 1.2f));
    Text& icon = element.Add<Text>();
    // The icon is chosen by its name, written as text in the icon font. The name must stay whole,
    // so markup, wrapping and ellipsis are off.
    icon.family = FontFamily::Icons;
    icon.text = name;
    icon.fontSize = size;
    icon.color = color;
    icon.richText = false;
    icon.wrap = false;
    icon.ellipsis = false;
    icon.horizontal = Text::Align::Center;
    return icon;
}

engine::Button& Button(Object& parent, const std::string& label, bool primary, const std::string& iconName) {
    Object& element = Element(parent, label);
    Prefer(element, {kButtonMinWidth, Space::kTouchTarget}, {1, 0});
    Image& face = Rounded(element, primary ? Palette::kAccent : Palette::kSurfaceRaised);
    engine::Button& button = element.Add<engine::Button>();
    button.targetGraphic = face;
    Vec4 ink = primary ? Palette::kOnAccent : Palette::kText;
    Text& text = Label(element, label, Type::kBody, ink);
    text.style = FontStyle::Bold;
    text.horizontal = Text::Align::Center;
    text.Box().Stretch({Space::kMedium, 0, Space::kMedium, 0});
    if (!iconName.empty()) {
        Text& icon = Icon(element, iconName, Type::kIcon * 0.8f, ink);
        icon.Box().Pin({0, 0.5f}, Vec2(Type::kIcon), {Space::kMedium + Type::kIcon * 0.5f, 0});
        // Replaces the Stretch above: the left inset now clears the icon, so the label is centred
        // in the space that remains, not in the whole button.
        text.Box().Stretch({Space::kMedium + Type::kIcon + Space::kSmall, 0, Space::kMedium, 0});
    }
    return button;
}

engine::Button& IconButton(Object& parent, const std::string& name, const std::string& iconName) {
    Object& element = Element(parent, name);
    Prefer(element, Vec2(Space::kTouchTarget));
    element.Get<RectTransform>()->sizeDelta = Vec2(Space::kTouchTarget);
    Image& face = Rounded(element, Palette::kSurfaceRaised);
    engine::Button& button = element.Add<engine::Button>();
    button.targetGraphic = face;
    Icon(element, iconName);
    return button;
}

Object& Card(Object& parent, const std::string& title, const std::string& detail) {
    Object& card = Element(parent, title);
    Rounded(card, Palette::kSurface);
    Prefer(card, {kButtonMinWidth, Space::kTouchTarget * 1.6f}, {1, 0});
    Text& heading = Label(card, title, Type::kBody, Palette::kText);
    heading.style = FontStyle::Bold;
    // Insets run left, bottom, right, top. On a card of the preferred height, 1.6 touch targets,
    // the heading starts 0.8 above the bottom and the detail ends at 1.6 - 0.7 = 0.9.
    heading.Box().Stretch({Space::kMedium, Space::kTouchTarget * 0.8f, Space::kMedium, Space::kSmall});
    Text& line = Label(card, detail, Type::kCaption, Palette::kTextMuted);
    line.Box().Stretch({Space::kMedium, Space::kSmall, Space::kMedium, Space::kTouchTarget * 0.7f});
    return card;
}

// The track must bring its own RectTransform, as only an Image is added to it. The fill spans the
// whole track and is cut by fillAmount, so the caller shows progress by setting that on the
// returned image, not by resizing it.
engine::Image& ProgressBar(Object& track, Vec4 trackColor, Vec4 fillColor) {
    Image& trackFace = track.Add<Image>();
    trackFace.color = trackColor;
    trackFace.raycastTarget = false;
    Object& fill = NewObject("Fill", &track);
    fill.Add<RectTransform>().Stretch();
    Image& bar = fill.Add<Image>();
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    bar.color = fillColor;
    bar.raycastTarget = false;
    return bar;
}

Object& Row(Object& parent, const std::string& name, float height) {
    Object& row = Element(parent, name);
    Prefer(row, {0, height}, {1, 0});
    LayoutGroup& layout = row.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Horizontal;
    layout.spacing = Space::kMedium;
    layout.childAlignment = {0, 0.5f};
    layout.expandHeight = true;
    return row;
}

/// A row with the control's label on the left and the control filling the rest.
static Object& ControlRow(Object& parent, const std::string& label) {
    Object& row = Element(parent, label + " Row");
    Prefer(row, {0, Space::kTouchTarget}, {1, 0});
    Text& text = Label(row, label, Type::kBody, Palette::kTextMuted);
    text.Box().anchorMax = Vec2(kLabelShare, 1);
    return row;
}

// Takes the part of the row that ControlRow leaves free. The label's box ends at 0.42 of the width
// and this one begins there: in a row 1000 wide the label gets 420 and the control 580.
static Object& ControlArea(Object& row, const std::string& name) {
    Object& area = Element(row, name);
    RectTransform& rect = *area.Get<RectTransform>();
    rect.Stretch();
    rect.anchorMin = Vec2(kLabelShare, 0);
    return area;
}

engine::Toggle& Toggle(Object& parent, const std::string& label, bool on) {
    Object& row = ControlRow(parent, label);
    Object& area = ControlArea(row, label);
    Image& hit = area.Add<Image>();
    hit.color = Vec4(0);  // the whole row's right side takes the tap
    Object& track = Element(area, "Switch");
    track.Get<RectTransform>()->Pin({1, 0.5f}, {kSwitchWidth, kSwitchHeight});
    Image& trackFace = Rounded(track, Palette::kSurfaceRaised);
    trackFace.raycastTarget = false;
    // The lit half covers the resting knob while the switch is on.
    Object& offKnob = Element(track, "Knob Off");
    // The knob's middle is 44 / 2 + 4 = 26 in from the edge, which leaves 4 units beside it, the
    // same as (52 - 44) / 2 above and below. The lit knob mirrors this on the right.
    offKnob.Get<RectTransform>()->Pin({0, 0.5f}, Vec2(kKnobSize), {kKnobSize * 0.5f + 4, 0});
    Rounded(offKnob, Palette::kTextMuted).raycastTarget = false;
    Object& lit = Element(track, "On");
    lit.Get<RectTransform>()->Stretch();
    Image& litFace = Rounded(lit, Palette::kAccent);
    litFace.raycastTarget = false;
    Object& knob = Element(lit, "Knob");
    knob.Get<RectTransform>()->Pin({1, 0.5f}, Vec2(kKnobSize), {-kKnobSize * 0.5f - 4, 0});
    Rounded(knob, Palette::kText).raycastTarget = false;
    engine::Toggle& toggle = area.Add<engine::Toggle>();
    toggle.targetGraphic = trackFace;
    toggle.graphic = litFace;
    toggle.SetIsOnWithoutNotify(on);
    // The state was set without notifying, so the lit half is matched to it by hand.
    lit.SetActive(on);
    return toggle;
}

engine::Slider& Slider(Object& parent, const std::string& label, float value) {
    Object& row = ControlRow(parent, label);
    Object& area = ControlArea(row, label);
    Image& hit = area.Add<Image>();
    hit.color = Vec4(0);
    Object& track = Element(area, "Track");
    RectTransform& trackRect = *track.Get<RectTransform>();
    // Half a knob stays free at both ends, so the knob keeps inside the area when it is centred on
    // either end of the track.
    trackRect.Stretch({kKnobSize * 0.5f, 0, kKnobSize * 0.5f, 0});
    trackRect.anchorMin.y = trackRect.anchorMax.y = 0.5f;
    trackRect.sizeDelta.y = kTrackHeight;
    Rounded(track, Palette::kSurfaceRaised).raycastTarget = false;
    Object& fill = Element(track, "Fill");
    Image& fillFace = Rounded(fill, Palette::kAccent);
    fillFace.raycastTarget = false;
    // Corners of 12 / 2 = 6 units, half the track's thickness, give the thin bar fully round ends.
    fillFace.borderScale = kTrackHeight * 0.5f / kRoundedRadius;
    fill.Get<RectTransform>()->sizeDelta = Vec2(0);
    Object& knob = Element(track, "Handle");
    // The height is only what the knob adds to the track it stands on: 12 + 32 = 44.
    knob.Get<RectTransform>()->sizeDelta = Vec2(kKnobSize, kKnobSize - kTrackHeight);
    Image& knobFace = Rounded(knob, Palette::kText);
    knobFace.raycastTarget = false;
    engine::Slider& slider = area.Add<engine::Slider>();
    slider.fill = *fill.Get<RectTransform>();
    slider.handle = *knob.Get<RectTransform>();
    slider.targetGraphic = knobFace;
    slider.SetValueWithoutNotify(value);
    return slider;
}

engine::Dropdown& Dropdown(Object& parent, const std::string& name, std::vector<std::string> options) {
    Object& row = ControlRow(parent, name);
    Object& area = ControlArea(row, name);
    Image& face = Rounded(area, Palette::kSurfaceRaised);
    engine::Dropdown& dropdown = area.Add<engine::Dropdown>();
    dropdown.options = std::move(options);
    dropdown.targetGraphic = face;
    dropdown.itemHeight = Space::kTouchTarget * 0.8f;
    dropdown.captionSize = Type::kBody;
    dropdown.listColor = Linear({0.09f, 0.1f, 0.13f, 1});
    dropdown.chosenColor = Palette::kAccentSoft;
    dropdown.textColor = Palette::kText;
    dropdown.listTexture = RoundedTexture();
    dropdown.listBorder = Vec4(kRoundedRadius);
    Text& caption = Label(area, "", Type::kBody);
    // The right inset equals the room the arrow takes, so a long choice doesn't run under it.
    caption.Box().Stretch({Space::kMedium, 0, Space::kMedium + Type::kIcon, 0});
    dropdown.caption = caption;
    Text& arrow = Icon(area, "expand_more", Type::kIcon * 0.8f, Palette::kTextMuted);
    arrow.Box().Pin({1, 0.5f}, Vec2(Type::kIcon), {-Space::kMedium - Type::kIcon * 0.5f, 0});
    return dropdown;
}

namespace {
/// An arrow of a stepper: the tap handler comes first on the object, so it hears the click and the button shows
/// the press.
framework::PointerClickHandler& StepperArrow(Object& area, const std::string& name, const std::string& icon,
                                             float side) {
    Object& arrow = Element(area, name);
    arrow.Get<RectTransform>()->Pin({side, 0.5f}, Vec2(Space::kTouchTarget));
    Image& face = Rounded(arrow, Palette::kSurfaceRaised);
    framework::PointerClickHandler& handler = arrow.Add<framework::PointerClickHandler>();
    arrow.Add<engine::Button>().targetGraphic = face;
    Icon(arrow, icon).raycastTarget = false;
    return handler;
}
}  // namespace

// Builds the parts and sets no level. The caller listens to the two arrows, writes the value text
// and sizes the fill, which starts as wide as its track.
StepperParts Stepper(Object& parent, const std::string& name, const std::string& label) {
    Object& row = ControlRow(parent, label);
    Object& area = ControlArea(row, name);
    framework::PointerClickHandler& decrease = StepperArrow(area, name + "Down", "chevron_left", 0);
    framework::PointerClickHandler& increase = StepperArrow(area, name + "Up", "chevron_right", 1);
    constexpr float kGap = Space::kTouchTarget + Space::kSmall;
    Text& value = Label(area, "", Type::kBody);
    value.horizontal = Text::Align::Center;
    value.bestFit = true;  // the longest level names, in every language, stay on one line
    value.minSize = Type::kCaption;
    value.maxSize = Type::kBody;
    value.Box().Stretch({kGap, kStepperBarHeight, kGap, 0});
    Object& track = Element(area, "Track");
    RectTransform& trackRect = *track.Get<RectTransform>();
    trackRect.Stretch({kGap, 0, kGap, 0});
    // Lowering the top anchor after Stretch lays the track along the bottom edge, where
    // sizeDelta.y is its height and no longer an addition to the area's.
    trackRect.anchorMax.y = 0;
    trackRect.sizeDelta.y = kStepperBarHeight;
    trackRect.anchoredPosition.y = kStepperBarHeight;
    Rounded(track, Palette::kSurfaceRaised).raycastTarget = false;
    Object& fill = Element(track, "Fill");
    fill.Get<RectTransform>()->Stretch();
    Image& fillFace = Rounded(fill, Palette::kAccent);
    fillFace.raycastTarget = false;
    fillFace.borderScale = kStepperBarHeight * 0.5f / kRoundedRadius;
    return {row, decrease, increase, value, *fill.Get<RectTransform>()};
}

engine::InputField& InputField(Object& parent, const std::string& name, const std::string& placeholder) {
    Object& row = ControlRow(parent, name);
    Object& area = ControlArea(row, name);
    Image& face = Rounded(area, Palette::kSurface);
    area.Add<RectMask>();  // a long name stays inside its field
    engine::InputField& field = area.Add<engine::InputField>();
    field.targetGraphic = face;
    field.caretColor = Palette::kAccent;
    // Focused, the field glows with the accent: its white face times the accent, a little stronger.
    field.focusedTint = Palette::kAccent * Vec4(1, 1, 1, kFocusGlow);
    field.selectionColor = Palette::kAccentSoft;
    Text& hint = Label(area, placeholder, Type::kBody, Palette::kTextMuted);
    hint.style = FontStyle::Italic;
    hint.Box().Stretch({Space::kMedium, 0, Space::kMedium, 0});
    hint.Owner().name = "Placeholder";
    Text& text = Label(area, "", Type::kBody);
    // The typed text keeps one size instead of shrinking as it grows, and the mask cuts what
    // doesn't fit. Its insets match the hint's, so both start at the same place.
    text.bestFit = false;
    text.Box().Stretch({Space::kMedium, 0, Space::kMedium, 0});
    text.Owner().name = "Text";
    field.textComponent = text;
    field.placeholder = hint;
    return field;
}

// Returns the inner content, not the masked view, so that the caller's items go into the part that
// scrolls.
Object& ScrollList(Object& parent, const std::string& name, float height) {
    Object& view = Element(parent, name);
    Prefer(view, {0, height}, {1, 0});
    Image& back = Rounded(view, Vec4(0, 0, 0, 0.25f));
    (void)back;
    view.Add<RectMask>();
    Object& content = Element(view, "Content");
    RectTransform& rect = *content.Get<RectTransform>();
    rect.anchorMin = Vec2(0, 1);
    rect.anchorMax = Vec2(1, 1);
    // Anchors and pivot both lie on the view's top edge, so the column keeps its top in place and
    // grows downwards as ContentSizeFitter sets its height. The anchors span the view and
    // sizeDelta adds nothing, so the width follows the view.
    rect.pivot = Vec2(0.5f, 1);
    rect.sizeDelta = Vec2(0);
    LayoutGroup& column = content.Add<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Vertical;
    column.padding = Vec4(Space::kSmall);
    column.spacing = Space::kSmall;
    column.expandWidth = true;
    column.controlHeight = true;
    content.Add<ContentSizeFitter>();
    ScrollView& scroll = view.Add<ScrollView>();
    scroll.content = rect;
    return content;
}

}  // namespace content::kit
