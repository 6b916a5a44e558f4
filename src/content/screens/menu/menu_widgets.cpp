#include "content/screens/menu/menu_widgets.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "game/services/first_session/send_first_session_event_on_button_click.h"

namespace content::menu {

using namespace engine;
using namespace kit;

namespace {
constexpr float kColumnWidth = 700;   ///< canvas units
constexpr float kColumnLeft = 80;     ///< from the screen's left edge, canvas units
constexpr float kColumnTop = 300;     ///< from the screen's top, below the title, canvas units
constexpr float kHeadingHeight = 72;  ///< canvas units
constexpr float kCardIcon = 56;
constexpr float kPictureAspect = 16.0f / 9.0f;
constexpr float kIconRoom = kCardIcon * 1.2f + Space::kMedium;  ///< a card's lines stop this short of its right
const Vec4 kDim = Linear({0, 0, 0, 0.6f});
/// Opaque: blended in linear light, even a fiftieth of what lies behind shows its white text through.
const Vec4 kWindowFace = Linear({0.055f, 0.063f, 0.082f, 1});
}  // namespace

ModalWindow Modal(Object& screen, const std::string& name, Vec2 size, bool column) {
    Object& root = NewObject(name, &screen);
    root.Add<RectTransform>().Stretch();
    Image& dim = root.Add<Image>();
    dim.color = kDim;
    engine::Button& backdrop = root.Add<engine::Button>();
    backdrop.targetGraphic = dim;
    Object& window = kit::Panel(root, "Window", column);
    window.Get<RectTransform>()->Pin({0.5f, 0.5f}, size);
    window.Get<Image>()->color = kWindowFace;
    return {root, backdrop, window};
}

Object& ColumnPanel(Object& parent, const std::string& name, const std::string& heading, int rows, bool withBack,
                    float rowHeight, int columns) {
    Object& panel = kit::Panel(parent, name);
    float height = 2 * Space::kLarge + kHeadingHeight + rows * (rowHeight + Space::kMedium);
    float width = columns * kColumnWidth + (columns - 1) * Space::kMedium;
    panel.Get<RectTransform>()->Pin({0, 1}, {width, height}, {kColumnLeft, -kColumnTop});
    // A row that hides (a reward claimed for good, a rating given) takes its room with it.
    panel.Add<ContentSizeFitter>();
    Object& header = Row(panel, "Header", kHeadingHeight);
    if (withBack) {
        engine::Button& back = IconButton(header, "BackButton", "arrow_back");
        back.Owner().Get<LayoutElement>()->preferredSize = Vec2(kHeadingHeight);
    }
    Text& title = Label(header, heading, Type::kHeading);
    title.style = FontStyle::Bold;
    title.Owner().Add<LayoutElement>().flexible = Vec2(1, 0);
    return panel;
}

void CardPicture(engine::Button& card, std::shared_ptr<engine::Texture> picture) {
    if (!picture) return;
    Object& owner = card.Owner();
    float height = Space::kTouchTarget * 1.6f - 2 * Space::kSmall;
    float width = height * kPictureAspect;
    // The picture says what the icon said: the icon goes, and the lines make room on the left.
    for (Object* child : owner.Children()) {
        if (child->name == "Icon") {
            child->SetActive(false);
            continue;
        }
        if (Text* line = child->Get<Text>()) {
            // The icon's room on the right comes back to the lines.
            line->Box().sizeDelta.x += kIconRoom - (width + Space::kSmall);
            line->Box().anchoredPosition.x += (kIconRoom + width + Space::kSmall) * 0.5f;
        }
    }
    Object& frame = NewObject("Picture", &owner);
    frame.Add<RectTransform>().Pin({0, 0.5f}, {width, height}, {Space::kSmall, 0});
    Image& image = frame.Add<Image>();
    image.texture = std::move(picture);
    image.raycastTarget = false;
}

engine::Button& BackButtonOf(Object& panel) { return *panel.Find("Header/BackButton")->Get<engine::Button>(); }

engine::Button& MenuButton(Object& parent, const std::string& control, const std::string& label,
                           const std::string& icon, bool primary) {
    engine::Button& button = kit::Button(parent, label, primary, icon);
    button.Owner().name = control;
    button.Owner().Add<SendFirstSessionEventOnButtonClick>()._action = control;
    return button;
}

engine::Button& CardButton(Object& parent, const std::string& control, const std::string& title,
                           const std::string& detail, const std::string& icon) {
    Object& card = Card(parent, title, detail);
    card.name = control;
    Image& face = *card.Get<Image>();
    face.color = Palette::kSurfaceRaised;
    engine::Button& button = card.Add<engine::Button>();
    button.targetGraphic = face;
    card.Add<SendFirstSessionEventOnButtonClick>()._action = control;
    // The icon sits at the card's right, and both lines stop short of it.
    for (Object* child : card.Children())
        if (Text* line = child->Get<Text>()) {
            line->Box().sizeDelta.x -= kIconRoom;
            line->Box().anchoredPosition.x -= kIconRoom * 0.5f;
        }
    Icon(card, icon, kCardIcon, Palette::kAccent)
        .Box()
        .Pin({1, 0.5f}, Vec2(kCardIcon * 1.2f), {-Space::kMedium - kCardIcon * 0.6f, 0});
    return button;
}

}  // namespace content::menu
