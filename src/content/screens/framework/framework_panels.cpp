/*
 * Builds two service overlays out of kit widgets and registers them, with a generated picture,
 * under resource names held by the framework's classes. Each builder turns the root it is given
 * into a full-screen canvas, creates the children, and adds the framework component last, because
 * its setup lambda hands over references to those children. The rows of the message box start
 * inactive, so a freshly built box shows none of its title, picture, text, switch, bar or buttons
 * until they are switched on.
 */
#include "content/screens/framework/framework_panels.h"

#include <algorithm>
#include <cmath>

#include "content/screens/framework/no_connection_picture.h"
#include "content/screens/kit/kit.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "framework/input/pointer_click_handler.h"
#include "framework/localisation/language_text_key.h"
#include "framework/ui/panels/service_message.h"
#include "framework/ui/panels/warning_panel.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr int kUnderCurtain = 93;  ///< canvas order: over the loading screen (90), under the fade curtain (95)
constexpr int kOverCurtain = 96;   ///< over the curtain, under the quit question (100)
constexpr int kMessageOrder = 97;  ///< the loading line sits over both
constexpr float kBoxWidth = 860;   ///< canvas units
constexpr float kPictureSize = 200;
constexpr float kBarHeight = 14;
constexpr Vec2 kMessageSize{1400, 110};
const Vec4 kDim = Linear({0, 0, 0, 0.6f});
const Vec4 kSolidPanel = Linear({0.07f, 0.075f, 0.095f, 0.97f});  ///< the box stands clear of what is under it

/// A service overlay's own canvas over the whole screen, in the kit's scale.
void ServiceCanvas(Object& root, int sortingOrder) {
    root.Add<RectTransform>().Stretch();
    Canvas& canvas = root.Add<Canvas>();
    canvas.referenceResolution = Space::kReference;
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    canvas.sortingOrder = sortingOrder;
}

// The LayoutElement carries the size that the parent's layout group reads, so the parent should be
// a layout container such as the box's column.
Object& Child(Object& parent, const std::string& name, Vec2 preferred) {
    Object& made = NewObject(name, &parent);
    made.Add<RectTransform>();
    made.Add<LayoutElement>().preferredSize = preferred;
    return made;
}

// The text starts empty and its object inactive; whoever fills it must also activate the object.
Text& Line(Object& box, const std::string& name, float size, float height) {
    Object& line = Child(box, name, {-1, height});
    Text& text = Label(line, "", size);
    text.horizontal = Text::Align::Center;
    line.SetActive(false);
    return text;
}

// The caption comes from the LanguageTextKey, which gets the key and the label to write to. The
// kit's button has to contain a Text child, since the lookup is dereferenced directly.
engine::Button& BoxButton(Object& row, const std::string& name, const std::string& key, bool primary) {
    engine::Button& button = Button(row, name, primary);
    button.Owner().name = name;
    Text& label = *button.Owner().GetInChildren<Text>(true);
    button.Owner().Add<framework::LanguageTextKey>([&](framework::LanguageTextKey& made) {
        made.text_key = key;
        made.text = label;
    });
    button.Owner().SetActive(false);
    return button;
}

// Rows stack in the order they are created here, so moving a block moves it on screen: title,
// picture, message, switch, progress, buttons.
void BuildWarningPanel(Object& root) {
    ServiceCanvas(root, kUnderCurtain);
    CanvasGroup& group = root.Add<CanvasGroup>();
    root.Add<Image>().color = kDim;  // a tap on the dimmed screen around the box
    root.Add<framework::PointerClickHandler>();

    Object& box = Panel(root, "Box");
    // The height of 0 is only a start: the ContentSizeFitter below sets it from the rows, while
    // the width stays at 860.
    box.Get<RectTransform>()->Pin({0.5f, 0.5f}, {kBoxWidth, 0});
    box.Get<Image>()->color = kSolidPanel;
    box.Add<ContentSizeFitter>().fitHeight = true;
    box.Add<PointerEvents>();  // taps on the box stay in it
    LayoutGroup& column = *box.Get<LayoutGroup>();
    column.childAlignment = {0.5f, 1};

    Text& title = Line(box, "Title", Type::kHeading, Space::kTouchTarget * 0.75f);
    title.style = FontStyle::Bold;
    // The slot is the row in the column, and the picture is pinned inside it as a 200-unit square,
    // so the slot's width does not stretch it. The slot is what is switched off, so showing the
    // picture means activating the image's parent.
    Object& pictureSlot = Child(box, "Picture", {-1, kPictureSize});
    Object& picture = NewObject("Image", &pictureSlot);
    picture.Add<RectTransform>().Pin({0.5f, 0.5f}, Vec2(kPictureSize));
    Image& image = picture.Add<Image>();
    image.preserveAspect = true;
    image.color = Palette::kText;
    pictureSlot.SetActive(false);
    Text& message = Line(box, "Message", Type::kBody, Space::kTouchTarget * 1.5f);
    message.color = Palette::kText;

    engine::Toggle& toggle = kit::Toggle(box, "Toggle", false);
    // The switch sits inside a row with its caption; hiding the row hides both.
    Object& toggleRow = *toggle.Owner().Parent();
    Text& toggle_text = *toggleRow.GetInChildren<Text>(true);  // the row's caption comes first
    toggleRow.SetActive(false);

    Object& track = Child(box, "Progress", {-1, kBarHeight});
    Image& bar = ProgressBar(track);
    track.SetActive(false);

    Object& buttons = Row(box, "Buttons");
    // The row and each button in it are inactive separately, so a button appears only when both
    // are activated.
    buttons.Get<LayoutGroup>()->childAlignment = {0.5f, 0.5f};
    engine::Button& cancel = BoxButton(buttons, "CancelButton", "cancel", false);
    engine::Button& accept = BoxButton(buttons, "AcceptButton", "ok", true);
    accept.submitOnEnter = true;
    buttons.SetActive(false);

    root.Add<framework::WarningPanel>([&](framework::WarningPanel& made) {
        made.group = group;
        made.panel = box;
        made.tigle_text = title;
        made.warning_text = message;
        made.toggle = toggle;
        made.toggle_text = toggle_text;
        made.image = image;
        made.process_indicator = bar;
        made.accept_button = accept;
        made.cancel_button = cancel;
        // The canvas starts at 93; the panel receives both orders, 93 and 96, to be able to stand
        // on either side of the fade curtain at 95.
        made.orderBelowFade = kUnderCurtain;
        made.orderAboveFade = kOverCurtain;
    });
}

void BuildServiceMessage(Object& root) {
    ServiceCanvas(root, kMessageOrder);
    Object& line = NewObject("Message", &root);
    RectTransform& box = line.Add<RectTransform>();
    // The negative y moves the line down by kLarge from the point ServiceMessage gives for place
    // 1.
    box.Pin(framework::ServiceMessage::PlacePoint(1), kMessageSize, {0, -Space::kLarge});
    Text& text = line.Add<Text>();
    text.fontSize = Type::kBody;
    text.style = FontStyle::Bold;
    text.color = Palette::kText;
    text.horizontal = Text::Align::Center;
    // Long messages shrink to fit the 1400 by 110 box, but not below caption size.
    text.bestFit = true;
    text.minSize = Type::kCaption;
    text.maxSize = Type::kBody;
    root.Add<framework::ServiceMessage>([&](framework::ServiceMessage& made) { made.message = text; });
}
}  // namespace

void RegisterFrameworkPanels() {
    // The first two entries are builders that fill a given root; the third is a factory that
    // returns the texture.
    Resources::RegisterTemplate(std::string(framework::WarningPanel::kTemplatePath), BuildWarningPanel);
    Resources::RegisterTemplate(std::string(framework::ServiceMessage::kTemplatePath), BuildServiceMessage);
    Resources::Register<Texture>(std::string(framework::WarningPanel::kNoConnectionPicture), MakeNoConnectionPicture);
}

}  // namespace content
